#pragma once

// Ranges of shown-sentence indexes, kept as closed intervals that merge when they touch: the
// sentences whose highlights must be painted again.

#include <boost/icl/interval_set.hpp>

struct PlagesPhrases {
    boost::icl::interval_set<int> plages;
};
