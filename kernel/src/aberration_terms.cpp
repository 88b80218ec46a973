// Meeus, Astronomical Algorithms 2nd ed., ch. 25: the Sun's daily motion in longitude for the
// aberration of higher accuracy (after Bretagnon's VSOP87 derivative), arcseconds per day.
#include "aberration.h"

namespace qoraa::aberration {

// The header has to be included here: its extern declarations give these constants external
// linkage, which a const at namespace scope otherwise lacks.
const double kDailyMotionConstant = 3548.193;

// The leading term runs at 359993.7286 degrees per millennium, close to 1000 turns or about one a
// year, and moves the sum by up to 118.568 arcseconds either way.
const DailyMotionTerm kDailyMotion0[] = {
    {118.568, 87.5287, 359993.7286}, {2.476, 85.0561, 719987.4571},  {1.376, 27.8502, 4452671.1152},
    {0.119, 73.1375, 450368.8564},   {0.114, 337.2264, 329644.6718}, {0.086, 222.5400, 659289.3436},
    {0.078, 162.8136, 9224659.7915}, {0.054, 82.5823, 1079981.1857}, {0.052, 171.5189, 225184.4282},
    {0.034, 30.3214, 4092677.3866},  {0.033, 119.8105, 337181.4711}, {0.023, 247.5418, 299295.6151},
    {0.023, 325.1526, 315559.5560},  {0.021, 155.1241, 675553.2846},
};
const DailyMotionTerm kDailyMotion1[] = {
    {7.311, 333.4515, 359993.7286},
    {0.305, 330.9814, 719987.4571},
    {0.010, 328.5170, 1079981.1857},
};
const DailyMotionTerm kDailyMotion2[] = {
    {0.309, 241.4518, 359993.7286},
    {0.021, 205.0482, 719987.4571},
    {0.004, 297.8610, 4452671.1152},
};
const DailyMotionTerm kDailyMotion3[] = {
    {0.010, 154.7066, 359993.7286},
};

// Counted where the initializers are visible, since the header declares the arrays without a size
// for sizeof to use. The 14 rows here give 14, and an added row changes the count by itself.
const int kDailyMotion0Count = sizeof(kDailyMotion0) / sizeof(kDailyMotion0[0]);
const int kDailyMotion1Count = sizeof(kDailyMotion1) / sizeof(kDailyMotion1[0]);
const int kDailyMotion2Count = sizeof(kDailyMotion2) / sizeof(kDailyMotion2[0]);
const int kDailyMotion3Count = sizeof(kDailyMotion3) / sizeof(kDailyMotion3[0]);

}  // namespace qoraa::aberration
