// The helpers behind the power, damage, repair, worth and stack rules of the
// items: the internal checks, the arithmetic on saved values, the repair
// kit's readiness and the ammunition's name tags.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "item_family/repair_kits.h"
#include "core/check.h"
#include "core/saturate.h"

// A kit is ready when it is used once only or has counted up to its time.
bool kit_is_ready(const ZESTAW_NAPRAWCZY& kit);

// The short tags of the ammunition's special property bits, joined by '/'
// ("AP/CP"); empty when none is set.
std::string ammunition_tags(int32_t properties);
