#pragma once

#include <QString>
#include <string>

// Text that came from outside and is about to be drawn. Direction overrides, embeddings and
// isolates (U+202A-U+202E, U+2066-U+2069) are dropped: a name must not reorder the texts
// drawn after it, nor make its own digits read as a reversed price.
namespace ShownText {

bool isDirectionControl(char16_t c);
QString fromOutside(const QString& text);
QString fromOutside(const std::string& text);

}  // namespace ShownText
