#include "game/common/shared_field.h"

#include <vector>

namespace quiver::game {

std::vector<const SharedField*>& SharedField::Listed() {
    // Built on first use, so fields of any file may list themselves while the program starts.
    static std::vector<const SharedField*> fields;
    return fields;
}

SharedField::SharedField(std::string_view name, bool kept) : name_(name), kept_(kept) {
    Listed().push_back(this);
}

std::span<const SharedField* const> SharedField::All() {
    return Listed();
}

void SharedField::RestoreAll() {
    for (const SharedField* field : Listed()) {
        if (!field->Kept()) {
            field->Restore();
        }
    }
}

}  // namespace quiver::game
