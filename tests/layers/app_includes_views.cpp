// Must not build: the application layer may not see the views' headers.
#include "views/QmlModule.h"
