#pragma once

// The data set the store and save-file benchmarks measure: the app's own records as `talvorn-cli gen-data`
// writes them with its default arguments (three offices with their pay rules and shift templates, ten
// years of daily stamped shifts from 2016 with their side data, 5,000 other events, seed 1): 15,959
// events, about 3.5 MB of local-calendar JSON and 1.6 MB of local data. The same every run, built once per
// process.

#include "data/DataSetGenerator.h"

namespace Talvorn::Bench {

const Marrowgate::Data::GeneratedDataSet& DataSet();

} // namespace Talvorn::Bench
