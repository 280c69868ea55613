#include "ui/TSpinButton.h"
