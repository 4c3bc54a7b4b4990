#pragma once
// The item catalogue: an item ID is also the index of its picture ("item<ID>" in sprites.json).
// Two stages give a name of this list another value for their own item: one stage's brick is 39
// (`ID_RENGA` there) and one stage's box is 116 (`ID_BOX` there); those stages declare their own
// constant inside their class.

namespace th {

inline constexpr int kItemCount = 121;  // pictures exist for IDs 0 to 120

inline constexpr int ID_AIRGUN = 1;
inline constexpr int ID_GUN = 1;
inline constexpr int ID_SCOPE = 2;
inline constexpr int kAirGunWithScope = 3;  // made by a merge; the catalogue names no constant for it
inline constexpr int ID_RENGA = 7;
inline constexpr int ID_LOTION = 15;
inline constexpr int ID_BOX = 21;
inline constexpr int ID_CARDBOARD = 21;
inline constexpr int ID_BAR = 24;
inline constexpr int ID_HASAMI = 30;
inline constexpr int ID_HIMO = 33;
inline constexpr int ID_ROPE = 33;
inline constexpr int ID_BOND = 37;
inline constexpr int ID_KINOBOU = 45;
inline constexpr int ID_TAKO = 61;
inline constexpr int ID_DVD = 65;
inline constexpr int ID_TETSUNOBOU = 66;
inline constexpr int ID_NABETUKAMI = 67;
inline constexpr int ID_NESSITABOU = 68;
inline constexpr int ID_CURTAIN = 69;
inline constexpr int ID_KEY = 70;
inline constexpr int ID_STUNGUN = 71;
inline constexpr int ID_FORK = 72;
inline constexpr int ID_PIE = 74;
inline constexpr int ID_HOTPIE = 75;
inline constexpr int ID_CUSHION = 76;
inline constexpr int ID_ZABUTON = 76;
inline constexpr int ID_HAT = 77;
inline constexpr int ID_COAT = 78;
inline constexpr int ID_BOOK = 79;
inline constexpr int ID_HONTOWER = 79;
inline constexpr int ID_LIGHTER = 80;
inline constexpr int ID_TABASCO = 81;
inline constexpr int ID_TABASCO_TATE = 81;
inline constexpr int ID_KEYINSERT = 82;
inline constexpr int ID_TEBUKURO = 83;
inline constexpr int ID_TARANTULA = 84;
inline constexpr int ID_REMOCON = 85;
inline constexpr int ID_MOBILEGAME = 86;
inline constexpr int ID_HELI = 87;
inline constexpr int ID_BATTERY = 88;
inline constexpr int ID_BAT = 89;
inline constexpr int ID_BUTA = 91;
inline constexpr int ID_CHALKWHITE = 92;
inline constexpr int ID_KETCHUP = 93;
inline constexpr int ID_PINREMOVER = 94;
inline constexpr int ID_DYNAMITE = 95;
inline constexpr int ID_HARISEN = 96;
inline constexpr int ID_SOGANKYO = 97;
inline constexpr int ID_TUBOBIG = 98;
inline constexpr int ID_COLORBAT = 99;
inline constexpr int ID_KANABOU = 100;
inline constexpr int ID_EXPLUG = 101;
inline constexpr int ID_WATERGUN = 102;
inline constexpr int ID_MILK = 103;
inline constexpr int ID_NUNOWHITE = 104;
inline constexpr int ID_HASHIGO = 105;
inline constexpr int ID_COIN = 106;
inline constexpr int ID_ZOUKIN = 107;
inline constexpr int ID_ZOUKINWATER = 108;
inline constexpr int ID_GOLDKEY = 109;
inline constexpr int ID_HANDBOMB = 111;
inline constexpr int ID_BAKETSUKARA = 112;
inline constexpr int ID_BAKETSUMIZU = 113;
inline constexpr int ID_NUNOBLUE = 114;
inline constexpr int ID_NUNOPINK = 115;
inline constexpr int ID_DVD_MAFIA = 117;
inline constexpr int ID_DVD_KUMA = 118;
inline constexpr int ID_WATERGUN_RED = 119;
inline constexpr int ID_WATERGUN_MILK = 120;

}  // namespace th
