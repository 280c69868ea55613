#include "calc/pages.h"
