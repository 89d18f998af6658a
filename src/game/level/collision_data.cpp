/*
 * Lists the corners, centre, half sizes and corner angles of one measured collider box under their
 * names, so code that works through the engine's field list can reach them; the values themselves
 * are worked out in Collisions::GetData.
 */
#include "game/level/collision_data.h"

#include "engine/core/field_codec.h"

namespace quiver::game {

void CollisionData::Describe(engine::FieldList<CollisionData>& f) {
    f.Field("topleft", &CollisionData::topleft);
    f.Field("topright", &CollisionData::topright);
    f.Field("bottomleft", &CollisionData::bottomleft);
    f.Field("bottomright", &CollisionData::bottomright);
    f.Field("center", &CollisionData::center);
    f.Field("xbound", &CollisionData::xbound);
    f.Field("ybound", &CollisionData::ybound);
    f.Field("topleftang", &CollisionData::topleftang);
    f.Field("toprightang", &CollisionData::toprightang);
    f.Field("bottomleftang", &CollisionData::bottomleftang);
    f.Field("bottomrightang", &CollisionData::bottomrightang);
}

}  // namespace quiver::game
