#pragma once

#include <string>

namespace sea {
class Runtime;
}  // namespace sea

namespace sea::test {

// Sets a bool field of a controller by its bound name ("Item.doesHaveTape"), as the scene loader
// assigns fields.
void setFlag(Runtime& runtime, const std::string& field, bool on);

}  // namespace sea::test
