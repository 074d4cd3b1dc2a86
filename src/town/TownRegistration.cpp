#include "town/TownRegistration.h"

void TownRegistration::Register() {}

void TownRegistration::Reset() {}
