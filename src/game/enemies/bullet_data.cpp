/*
 * Binds each bullet field to the name it is described under; the strings must stay in step with
 * any stored data.
 */
#include "game/enemies/bullet_data.h"

#include "engine/core/field_codec.h"

namespace quiver::game {

void BulletData::Describe(engine::FieldList<BulletData>& f) {
    f.Field("dir", &BulletData::dir);
    f.Field("angle", &BulletData::angle);
    f.Field("isactive", &BulletData::isactive);
    f.Field("distravel", &BulletData::distravel);
}

}  // namespace quiver::game
