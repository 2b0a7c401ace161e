// Must not build: the branding layer may not see the application's headers.
#include "app/App.h"
