#pragma once

#include <QString>

// Per-run identifiers and secrets of the simulator.
namespace SimRandom {

QString alnum(int length);
QString digits(int length);
QString uuid();
// A readable, unguessable value for tokens.
QString token(int bytes = 32);

}  // namespace SimRandom
