#pragma once
/* The part of MPFR's interface that the MPFR backend of the arithmetic calls, for the browser
   build: each function goes to gmp-wasm's MPFR (a WebAssembly module of its own, with its own
   memory) through the JavaScript library mpfr-bridge.js. A variable here is a handle: it holds
   the address of its mpfr_t in gmp-wasm's memory. Values stay there; only the integers that
   cross (a 64-bit significand in, a 64-bit integer out) are copied, as 32-bit halves, since
   JavaScript passes no 64-bit integer without BigInt. */

#include "gmp.h"

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* gmp-wasm is a 32-bit build: its long is 32 bits, as here. */
typedef long mpfr_prec_t;
typedef long mpfr_exp_t;
typedef int mpfr_sign_t;
typedef enum { MPFR_RNDN = 0, MPFR_RNDZ, MPFR_RNDU, MPFR_RNDD, MPFR_RNDA } mpfr_rnd_t;

typedef struct {
    uint32_t address; /* of the mpfr_t in gmp-wasm's memory; 0 before init */
} __mpfr_struct;
typedef __mpfr_struct mpfr_t[1];
typedef __mpfr_struct* mpfr_ptr;
typedef const __mpfr_struct* mpfr_srcptr;

void mpfr_init2(mpfr_ptr x, mpfr_prec_t precision);
void mpfr_clear(mpfr_ptr x);
void mpfr_set_prec(mpfr_ptr x, mpfr_prec_t precision);

int mpfr_set(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd);
void mpfr_set_zero(mpfr_ptr x, int sign);
void mpfr_set_inf(mpfr_ptr x, int sign);
int mpfr_neg(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd);

int mpfr_add(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rnd);
int mpfr_sub(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rnd);
int mpfr_mul(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rnd);
int mpfr_div(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rnd);
int mpfr_sqrt(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd);
int mpfr_log(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd);
int mpfr_expm1(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd);
int mpfr_rint(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd);
int mpfr_mul_2si(mpfr_ptr r, mpfr_srcptr x, long n, mpfr_rnd_t rnd);
int mpfr_const_log2(mpfr_ptr r, mpfr_rnd_t rnd);
int mpfr_can_round(mpfr_srcptr x, mpfr_exp_t error, mpfr_rnd_t rnd1, mpfr_rnd_t rnd2,
                   mpfr_prec_t precision);

int mpfr_signbit(mpfr_srcptr x);
int mpfr_zero_p(mpfr_srcptr x);
int mpfr_inf_p(mpfr_srcptr x);
int mpfr_nan_p(mpfr_srcptr x);
int mpfr_regular_p(mpfr_srcptr x);
mpfr_exp_t mpfr_get_exp(mpfr_srcptr x);
double mpfr_get_d(mpfr_srcptr x, mpfr_rnd_t rnd);
int mpfr_fits_intmax_p(mpfr_srcptr x, mpfr_rnd_t rnd);

void mpfr_clear_flags(void);
int mpfr_overflow_p(void);
int mpfr_divby0_p(void);
mpfr_exp_t mpfr_get_emin_min(void);
mpfr_exp_t mpfr_get_emax_max(void);
int mpfr_set_emin(mpfr_exp_t e);
int mpfr_set_emax(mpfr_exp_t e);
int mpfr_check_range(mpfr_ptr x, int ternary, mpfr_rnd_t rnd);
int mpfr_subnormalize(mpfr_ptr x, int ternary, mpfr_rnd_t rnd);

/* The halves of 64-bit integers, across JavaScript. */
int uc3842_mpfr_set_u32_pair_2exp(mpfr_ptr x, uint32_t high, uint32_t low, mpfr_exp_t e,
                                  mpfr_rnd_t rnd);
/* |x| rounded to an integer as two halves, high first, into `halves`; returns the sign of x. */
int uc3842_mpfr_get_magnitude_u32_pair(mpfr_srcptr x, mpfr_rnd_t rnd, uint32_t* halves);
/* The significand of a regular x of at most 64 bits of precision, as one 64-bit word with its
   most significant bit set, into `halves` (low half first, as the word lies in memory). */
void uc3842_mpfr_significand(mpfr_srcptr x, uint32_t* halves);

static inline int mpfr_set_uj_2exp(mpfr_ptr x, uintmax_t u, intmax_t e, mpfr_rnd_t rnd) {
    return uc3842_mpfr_set_u32_pair_2exp(x, (uint32_t)(u >> 32), (uint32_t)u, (mpfr_exp_t)e, rnd);
}

static inline intmax_t mpfr_get_sj(mpfr_srcptr x, mpfr_rnd_t rnd) {
    uint32_t halves[2];
    const int sign = uc3842_mpfr_get_magnitude_u32_pair(x, rnd, halves);
    const uint64_t magnitude = (uint64_t)halves[0] << 32 | halves[1];
    return sign < 0 ? (intmax_t)(0 - magnitude) : (intmax_t)magnitude;
}

/* The significand lies in gmp-wasm's memory in 32-bit limbs: it is copied to a word here, read
   before the next call of this function. */
static inline void* mpfr_custom_get_significand(mpfr_srcptr x) {
    static uint32_t word[2];
    uc3842_mpfr_significand(x, word);
    return word;
}

/* As MPFR defines it: mpfr_rint towards plus infinity. */
static inline int mpfr_ceil(mpfr_ptr r, mpfr_srcptr x) {
    return mpfr_rint(r, x, MPFR_RNDU);
}

static inline void mpfr_inits2(mpfr_prec_t precision, mpfr_ptr x, ...) {
    va_list rest;
    va_start(rest, x);
    for (; x != NULL; x = va_arg(rest, mpfr_ptr)) mpfr_init2(x, precision);
    va_end(rest);
}

static inline void mpfr_clears(mpfr_ptr x, ...) {
    va_list rest;
    va_start(rest, x);
    for (; x != NULL; x = va_arg(rest, mpfr_ptr)) mpfr_clear(x);
    va_end(rest);
}

#ifdef __cplusplus
}
#endif
