#include "ui/Beep.h"
