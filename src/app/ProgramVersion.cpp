/*
 * Builds the version text from the package information and from Qt, without needing the registry
 * or a running application.
 */
#include "app/ProgramVersion.h"

#include "support/wrappers/WrapperPackageInfo.h"

#include <QtGlobal>

std::string ProgramVersion::text(const std::string& program) {
  const WrapperPackageInfo info(QStringLiteral(GD_VERSION), QStringLiteral(GD_BUILD_NUMBER));
  const std::string build = info.getBuildNumber().trimmed().toStdString();
  std::string qt = qVersion();
  // qVersion() is the library loaded now, QT_VERSION_STR the headers compiled against; the
  // addition appears only when the two differ.
  if (qt != QT_VERSION_STR) qt += std::string(" (built with ") + QT_VERSION_STR + ")";
  return program + ' ' + info.versionLabel().toStdString() + '\n' + "build number: " + (build.empty() ? "none" : build) + '\n' +
         "Qt: " + qt + '\n';
}
