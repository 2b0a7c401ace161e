#pragma once

// Registers every application service, with the support stage in its place.
void setupDI();
