// The creature family: the shared creature record and every creature class
// below the hero.
#pragma once

#include "creature_family/animals.h"
#include "creature_family/creature_record.h"
#include "creature_family/intelligent.h"
#include "creature_family/mad_doctor.h"
#include "creature_family/robot.h"
