#pragma once

#include "engine/math/types.h"

namespace quiver::engine {

/// EulerToQuat of (x, y, z) for any x, with y and z fixed: the turns about y and z are made
/// once, so each angle costs a single turn about x. The quaternions are EulerToQuat's, bit for
/// bit.
class EulerAboutX {
  public:
    EulerAboutX(float yDegrees, float zDegrees);

    Quat operator()(float xDegrees) const;

  private:
    Quat ry_;
    Quat rz_;
};

}  // namespace quiver::engine
