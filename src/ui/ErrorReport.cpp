#include "ui/ErrorReport.h"
