#pragma once

#include <cstdint>

namespace sea {

// The values of each lamp panel and of its inactive copy, value 0 first, in the order a lamp
// steps through them.

struct BinQColors {  // digits 0 to 9
  enum : std::int32_t {
    Color_Z,
    Color_One,
    Color_Two,
    Color_Three,
    Color_Four,
    Color_Five,
    Color_Six,
    Color_Seven,
    Color_Eight,
    Color_Nine
  };
};

struct BoneQColors {  // a dial that counts down from 5
  enum : std::int32_t { Color_Fi, Color_Fo, Color_Th, Color_Tw, Color_O, Color_Z };
};

struct FishQColors {  // no fish, then fish of five colours
  enum : std::int32_t { Color_Z, Color_R, Color_B, Color_G, Color_Y, Color_P };
};

struct HariQColors {  // spine heights 1 to 4, lowest first
  enum : std::int32_t { Color_Z, Color_One, Color_Two, Color_Three };
};

struct HoQColors {  // silhouettes of sea creatures
  enum : std::int32_t {
    Color_Ei,
    Color_Ika,
    Color_Tako,
    Color_Kai,
    Color_Kame,
    Color_Kani,
    Color_Kurage,
    Color_Kuzira,
    Color_Same
  };
};

struct KaiQColors {  // digits 0 to 6
  enum : std::int32_t {
    Color_Z,
    Color_One,
    Color_Two,
    Color_Three,
    Color_Four,
    Color_Five,
    Color_Six
  };
};

struct KuraQColors {  // where a jellyfish stands in its row
  enum : std::int32_t { Color_C, Color_R, Color_L };
};

struct KuziraQColors {  // arrow directions
  enum : std::int32_t { Color_U, Color_R, Color_D, Color_L };
};

struct OriQColors {  // no colour, then three bar colours
  enum : std::int32_t { Color_Z, Color_R, Color_B, Color_G };
};

struct TyaQColors {  // tea-stalk lengths 0 to 4
  enum : std::int32_t { Color_Z, Color_One, Color_Two, Color_Three, Color_Four };
};

struct YadoQColors {  // a shell, empty or with the crab's eye showing
  enum : std::int32_t { Color_Z, Color_M };
};

}  // namespace sea
