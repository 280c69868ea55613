#include "ui/CoreDrawing.h"
