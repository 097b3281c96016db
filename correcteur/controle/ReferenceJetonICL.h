#pragma once

// Token references as the domain of interval containers (the margin's passages and markers).

#include "correcteur/controle/ReferenceJeton.h"

#include <boost/icl/type_traits/difference_type_of.hpp>
#include <boost/icl/type_traits/identity_element.hpp>
#include <boost/icl/type_traits/is_discrete.hpp>
#include <boost/icl/type_traits/size_type_of.hpp>
#include <boost/icl/type_traits/unit_element.hpp>

// Token references are a discrete domain: their successor and predecessor are the next and the
// previous token of the shown text, so that passages that touch across a sentence's end join.
namespace boost::icl {
template <>
struct is_discrete<ReferenceJeton> {
    using type = is_discrete;
    static constexpr bool value = true;
};
// The empty interval is [unit, identity]: from past the end back to before the start.
template <>
struct identity_element<ReferenceJeton> {
    static ReferenceJeton value() { return ReferenceJeton::HorsTexte(-1); }
};
template <>
struct unit_element<ReferenceJeton> {
    static ReferenceJeton value() { return ReferenceJeton::HorsTexte(1); }
};
template <>
struct has_difference<ReferenceJeton> {
    using type = has_difference;
    static constexpr bool value = false;
};
template <>
struct difference_type_of<ReferenceJeton> {
    using type = int;
};
template <>
struct size_type_of<ReferenceJeton> {
    using type = unsigned;
};
} // namespace boost::icl
