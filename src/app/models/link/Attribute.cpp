/*
 * Encodes one attribute as a flat JSON object of two texts.
 */
#include "app/models/link/Attribute.h"

Json Attribute::toJson() const { return Json{{"key", key}, {"value", value}}; }
