// Must not build: the support library may not see the application's headers.
#include "app/App.h"
