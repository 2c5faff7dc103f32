// The mechanisms are never seen; what they drive lives with the creatures,
// whom they open doors for and crush.
#include "item_family/junk.h"

void PRZEDMIOT_STERUJACY::draw() {}
