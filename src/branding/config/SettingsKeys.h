#pragma once

#include "support/libs/figma/ToolsFigma.h"

#include <QStringList>
#include <array>

// Every key of the settings store in one place: its name, the kind of value it holds and
// whether it is a credential (logged without its value, kept protected).
namespace SettingsKeys {

enum class Kind { String, Bool };

struct Key {
  const char* name;
  Kind kind;
  bool credential;
};

inline constexpr Key authData{"ServiceAuth.keyStorageAuthData", Kind::String, true};
inline constexpr Key payload{"ServicePayloads.keyPayload", Kind::String, false};
inline constexpr Key terminalId{"ServiceTerminals.keyTerminalId", Kind::String, false};
inline constexpr Key deviceName{"ServiceDevice.keyDeviceName", Kind::String, false};
inline constexpr Key cachedLogsInFile{"ServiceDebug.keyCachedLogsInFile", Kind::Bool, false};
inline constexpr Key slowRequests{"ServiceDebug.keySlowRequests", Kind::Bool, false};
inline constexpr Key slowRequestsMs{"ServiceDebug.keySlowRequestsMs", Kind::String, false};
inline constexpr Key slowRequestsUrl{"ServiceDebug.keySlowRequestsUrl", Kind::String, false};
inline constexpr Key debugEnabled{"ServiceZelborDebug.keyDebugEnabled", Kind::Bool, false};
inline constexpr Key useDefaultConfig{"ServiceZelborDebug.keyUseDefaultConfig", Kind::Bool, false};
inline constexpr Key debugUrl{"ServiceZelborAdapter.keyDebugUrl", Kind::String, false};
inline constexpr Key debugSecret{"ServiceZelborAdapter.keyDebugSecret", Kind::String, true};
inline constexpr Key figmaEnabled{ToolsFigma::enabledKey, Kind::Bool, false};
inline constexpr Key figmaUrl{ToolsFigma::urlKey, Kind::String, false};

// The guessing limits of the settings PIN and the pairing code: the count of wrong ones in
// a row and the lock, so a restart does not lift them.
inline constexpr Key settingsPinLockout{"SettingsPinGuard.keyLockout", Kind::String, false};
inline constexpr Key pairingCodeLockout{"PairingCodeGuard.keyLockout", Kind::String, false};

inline constexpr std::array all{authData,     payload,         terminalId,       deviceName, cachedLogsInFile,
                                slowRequests, slowRequestsMs,  slowRequestsUrl,  debugEnabled, useDefaultConfig,
                                debugUrl,     debugSecret,     figmaEnabled,     figmaUrl, settingsPinLockout,
                                pairingCodeLockout};

// The names of the keys that hold credentials.
inline QStringList credentialNames() {
  QStringList names;
  for (const Key& key : all) {
    if (key.credential) names << QString::fromLatin1(key.name);
  }
  return names;
}

}  // namespace SettingsKeys
