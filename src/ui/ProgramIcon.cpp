#include "ui/ProgramIcon.h"
