#pragma once

class QQmlEngine;
class QString;

// Fails the running test for every warning the engine reports while the test runs: a binding
// that reads undefined, a type error, an unknown property, a file that does not load. The
// views must load and run without one. A picture from outside that fails to load is not one.
void failOnQmlWarnings(QQmlEngine& engine);

// The lines of a process's error output that are QML warnings ("file.qml:12: ..."); the
// renderer's tests fail on any.
QString qmlWarningsIn(const QString& errorOutput);
