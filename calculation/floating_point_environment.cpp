#include "floating_point_environment.h"

#include <cfenv>

namespace funkce {

void ResetFloatingPointEnvironment() {
    std::feclearexcept(FE_ALL_EXCEPT);
    ResetUnit();
}

}  // namespace funkce
