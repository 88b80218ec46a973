// Long-term precession of Vondrák, Capitaine and Wallace (2011, A&A 534, A22): the mean
// ecliptic pole and the mean equator pole of date as polynomial-plus-periodic series valid over
// ±200 millennia, and the precession matrix built from the two poles.
//
// The matrix is formed from the poles (the paper's own recipe: the mean equinox is the node of
// the equator on the ecliptic) rather than by composing its fitted angles ψA, ωA, χA; the two
// give the same rotation to within the fit, a few milliarcseconds near J2000. Near J2000 the
// series reproduce the IAU 2006 precession to well under a milliarcsecond.
#pragma once

#include "vector3.h"

namespace qoraa::long_term_precession {

// t: Julian centuries of TT from J2000.0. Unit vectors in the J2000 mean equatorial frame.
Vector3 ecliptic_pole(double t);
Vector3 equator_pole(double t);

// The J2000 mean equator and equinox to the mean equator and equinox of date.
Matrix3 precession(double t);

// The ICRS to the mean equator and equinox of date: the precession after the frame bias.
Matrix3 bias_precession(double t);

// The frame bias alone: the ICRS to the J2000 mean equator and equinox (first order, IAU 2006).
Matrix3 frame_bias();

// The periodic terms: period (centuries) and the cosine and sine amplitudes (arcseconds) of the
// two coordinates of a pole; the polynomials: coefficients of t^0 … t^3 (arcseconds).
struct PeriodicTerm {
  double period, cos_a, cos_b, sin_a, sin_b;
};
extern const double kEclipticPolynomials[2][4];  // P_A, Q_A
extern const PeriodicTerm kEclipticTerms[8];
extern const double kEquatorPolynomials[2][4];  // X, Y
extern const PeriodicTerm kEquatorTerms[14];

}  // namespace qoraa::long_term_precession
