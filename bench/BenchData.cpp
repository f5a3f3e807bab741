/*
 * Generates the default-shaped data set lazily and lends it by const reference.
 */
#include "BenchData.h"

namespace Talvorn::Bench {

const Marrowgate::Data::GeneratedDataSet& DataSet() {
    // The first call pays for generation, so make it before timing starts.
    static const Marrowgate::Data::GeneratedDataSet set =
        Marrowgate::Data::DataSetGenerator::Make(Marrowgate::Data::DataSetShape{});
    return set;
}

} // namespace Talvorn::Bench
