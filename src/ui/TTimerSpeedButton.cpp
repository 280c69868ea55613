#include "ui/TTimerSpeedButton.h"
