#include "numtext/numtext.h"

namespace uc3842 {
TNumberSettings NumberSettings;
}
