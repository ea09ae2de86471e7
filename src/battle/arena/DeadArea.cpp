#include "battle/arena/DeadArea.h"

#include "battle/arena/KnockOut.h"
#include "engine/core/Transform.h"

void DeadArea::OnContactBegin(const CarContact& c) {
    if (c.other) KnockOut::Hit(*c.other, true, c.points.empty() ? c.other->transform()->position() : c.points.front());
}
