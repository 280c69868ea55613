// The MPFR functions of mpfr-bridge/mpfr.h for the browser build: each forwards to gmp-wasm's
// low-level function of the same name. A handle (an mpfr_ptr here) holds the address of its
// mpfr_t in gmp-wasm's memory. gmp-wasm is initialized before this module starts (it is
// asynchronous) and handed over as Module['gmp'], its low-level functions (`binding`).
// Unsigned 32-bit values arrive here as signed numbers: `>>> 0` makes them unsigned again.
mergeInto(LibraryManager.library, {
  $MpfrBridge: {
    g: null,
    z: 0, // an mpz_t in gmp-wasm's memory, for the 64-bit integers
    init: function () {
      var g = Module['gmp'];
      if (!g) throw new Error('gmp-wasm was not initialized before the core module');
      MpfrBridge.g = g;
      MpfrBridge.z = g.mpz_t();
      g.mpz_init(MpfrBridge.z);
    },
  },
  $MpfrBridge__postset: 'MpfrBridge.init();',

  mpfr_init2__deps: ['$MpfrBridge'],
  mpfr_init2: function (x, precision) {
    var g = MpfrBridge.g;
    var address = g.mpfr_t();
    g.mpfr_init2(address, precision);
    HEAPU32[x >> 2] = address;
  },
  mpfr_clear__deps: ['$MpfrBridge'],
  mpfr_clear: function (x) {
    var address = HEAPU32[x >> 2];
    MpfrBridge.g.mpfr_clear(address);
    MpfrBridge.g.mpfr_t_free(address);
    HEAPU32[x >> 2] = 0;
  },
  mpfr_set_prec__deps: ['$MpfrBridge'],
  mpfr_set_prec: function (x, precision) {
    MpfrBridge.g.mpfr_set_prec(HEAPU32[x >> 2], precision);
  },

  mpfr_set__deps: ['$MpfrBridge'],
  mpfr_set: function (r, x, rnd) {
    return MpfrBridge.g.mpfr_set(HEAPU32[r >> 2], HEAPU32[x >> 2], rnd);
  },
  mpfr_set_zero__deps: ['$MpfrBridge'],
  mpfr_set_zero: function (x, sign) {
    MpfrBridge.g.mpfr_set_zero(HEAPU32[x >> 2], sign);
  },
  mpfr_set_inf__deps: ['$MpfrBridge'],
  mpfr_set_inf: function (x, sign) {
    MpfrBridge.g.mpfr_set_inf(HEAPU32[x >> 2], sign);
  },
  mpfr_neg__deps: ['$MpfrBridge'],
  mpfr_neg: function (r, x, rnd) {
    return MpfrBridge.g.mpfr_neg(HEAPU32[r >> 2], HEAPU32[x >> 2], rnd);
  },

  mpfr_add__deps: ['$MpfrBridge'],
  mpfr_add: function (r, a, b, rnd) {
    return MpfrBridge.g.mpfr_add(HEAPU32[r >> 2], HEAPU32[a >> 2], HEAPU32[b >> 2], rnd);
  },
  mpfr_sub__deps: ['$MpfrBridge'],
  mpfr_sub: function (r, a, b, rnd) {
    return MpfrBridge.g.mpfr_sub(HEAPU32[r >> 2], HEAPU32[a >> 2], HEAPU32[b >> 2], rnd);
  },
  mpfr_mul__deps: ['$MpfrBridge'],
  mpfr_mul: function (r, a, b, rnd) {
    return MpfrBridge.g.mpfr_mul(HEAPU32[r >> 2], HEAPU32[a >> 2], HEAPU32[b >> 2], rnd);
  },
  mpfr_div__deps: ['$MpfrBridge'],
  mpfr_div: function (r, a, b, rnd) {
    return MpfrBridge.g.mpfr_div(HEAPU32[r >> 2], HEAPU32[a >> 2], HEAPU32[b >> 2], rnd);
  },
  mpfr_sqrt__deps: ['$MpfrBridge'],
  mpfr_sqrt: function (r, x, rnd) {
    return MpfrBridge.g.mpfr_sqrt(HEAPU32[r >> 2], HEAPU32[x >> 2], rnd);
  },
  mpfr_log__deps: ['$MpfrBridge'],
  mpfr_log: function (r, x, rnd) {
    return MpfrBridge.g.mpfr_log(HEAPU32[r >> 2], HEAPU32[x >> 2], rnd);
  },
  mpfr_expm1__deps: ['$MpfrBridge'],
  mpfr_expm1: function (r, x, rnd) {
    return MpfrBridge.g.mpfr_expm1(HEAPU32[r >> 2], HEAPU32[x >> 2], rnd);
  },
  mpfr_rint__deps: ['$MpfrBridge'],
  mpfr_rint: function (r, x, rnd) {
    return MpfrBridge.g.mpfr_rint(HEAPU32[r >> 2], HEAPU32[x >> 2], rnd);
  },
  mpfr_mul_2si__deps: ['$MpfrBridge'],
  mpfr_mul_2si: function (r, x, n, rnd) {
    return MpfrBridge.g.mpfr_mul_2si(HEAPU32[r >> 2], HEAPU32[x >> 2], n, rnd);
  },
  mpfr_const_log2__deps: ['$MpfrBridge'],
  mpfr_const_log2: function (r, rnd) {
    return MpfrBridge.g.mpfr_const_log2(HEAPU32[r >> 2], rnd);
  },
  mpfr_can_round__deps: ['$MpfrBridge'],
  mpfr_can_round: function (x, error, rnd1, rnd2, precision) {
    return MpfrBridge.g.mpfr_can_round(HEAPU32[x >> 2], error, rnd1, rnd2, precision);
  },

  mpfr_signbit__deps: ['$MpfrBridge'],
  mpfr_signbit: function (x) {
    return MpfrBridge.g.mpfr_signbit(HEAPU32[x >> 2]);
  },
  mpfr_zero_p__deps: ['$MpfrBridge'],
  mpfr_zero_p: function (x) {
    return MpfrBridge.g.mpfr_zero_p(HEAPU32[x >> 2]);
  },
  mpfr_inf_p__deps: ['$MpfrBridge'],
  mpfr_inf_p: function (x) {
    return MpfrBridge.g.mpfr_inf_p(HEAPU32[x >> 2]);
  },
  mpfr_nan_p__deps: ['$MpfrBridge'],
  mpfr_nan_p: function (x) {
    return MpfrBridge.g.mpfr_nan_p(HEAPU32[x >> 2]);
  },
  mpfr_regular_p__deps: ['$MpfrBridge'],
  mpfr_regular_p: function (x) {
    return MpfrBridge.g.mpfr_regular_p(HEAPU32[x >> 2]);
  },
  mpfr_get_exp__deps: ['$MpfrBridge'],
  mpfr_get_exp: function (x) {
    return MpfrBridge.g.mpfr_get_exp(HEAPU32[x >> 2]);
  },
  mpfr_get_d__deps: ['$MpfrBridge'],
  mpfr_get_d: function (x, rnd) {
    return MpfrBridge.g.mpfr_get_d(HEAPU32[x >> 2], rnd);
  },
  mpfr_fits_intmax_p__deps: ['$MpfrBridge'],
  mpfr_fits_intmax_p: function (x, rnd) {
    return MpfrBridge.g.mpfr_fits_intmax_p(HEAPU32[x >> 2], rnd);
  },

  mpfr_clear_flags__deps: ['$MpfrBridge'],
  mpfr_clear_flags: function () {
    MpfrBridge.g.mpfr_clear_flags();
  },
  mpfr_overflow_p__deps: ['$MpfrBridge'],
  mpfr_overflow_p: function () {
    return MpfrBridge.g.mpfr_overflow_p();
  },
  mpfr_divby0_p__deps: ['$MpfrBridge'],
  mpfr_divby0_p: function () {
    return MpfrBridge.g.mpfr_divby0_p();
  },
  mpfr_get_emin_min__deps: ['$MpfrBridge'],
  mpfr_get_emin_min: function () {
    return MpfrBridge.g.mpfr_get_emin_min();
  },
  mpfr_get_emax_max__deps: ['$MpfrBridge'],
  mpfr_get_emax_max: function () {
    return MpfrBridge.g.mpfr_get_emax_max();
  },
  mpfr_set_emin__deps: ['$MpfrBridge'],
  mpfr_set_emin: function (e) {
    return MpfrBridge.g.mpfr_set_emin(e);
  },
  mpfr_set_emax__deps: ['$MpfrBridge'],
  mpfr_set_emax: function (e) {
    return MpfrBridge.g.mpfr_set_emax(e);
  },
  mpfr_check_range__deps: ['$MpfrBridge'],
  mpfr_check_range: function (x, ternary, rnd) {
    return MpfrBridge.g.mpfr_check_range(HEAPU32[x >> 2], ternary, rnd);
  },
  mpfr_subnormalize__deps: ['$MpfrBridge'],
  mpfr_subnormalize: function (x, ternary, rnd) {
    return MpfrBridge.g.mpfr_subnormalize(HEAPU32[x >> 2], ternary, rnd);
  },

  // x = (high * 2^32 + low) * 2^e, through an integer: one rounding, as MPFR's own.
  uc3842_mpfr_set_u32_pair_2exp__deps: ['$MpfrBridge'],
  uc3842_mpfr_set_u32_pair_2exp: function (x, high, low, e, rnd) {
    var g = MpfrBridge.g, z = MpfrBridge.z;
    g.mpz_set_ui(z, high >>> 0);
    g.mpz_mul_2exp(z, z, 32);
    g.mpz_add_ui(z, z, low >>> 0);
    return g.mpfr_set_z_2exp(HEAPU32[x >> 2], z, e, rnd);
  },
  uc3842_mpfr_get_magnitude_u32_pair__deps: ['$MpfrBridge'],
  uc3842_mpfr_get_magnitude_u32_pair: function (x, rnd, halves) {
    var g = MpfrBridge.g, z = MpfrBridge.z;
    g.mpfr_get_z(z, HEAPU32[x >> 2], rnd);
    var sign = g.mpz_sgn(z);
    HEAPU32[(halves >> 2) + 1] = g.mpz_get_ui(z); // mpz_get_ui reads |z|
    g.mpz_tdiv_q_2exp(z, z, 32);
    HEAPU32[halves >> 2] = g.mpz_get_ui(z);
    return sign;
  },
  uc3842_mpfr_significand__deps: ['$MpfrBridge'],
  uc3842_mpfr_significand: function (x, halves) {
    var g = MpfrBridge.g, z = MpfrBridge.z, address = HEAPU32[x >> 2];
    g.mpfr_get_z_2exp(z, address); // the significand's bits as an integer, sign apart
    g.mpz_mul_2exp(z, z, 64 - g.mpfr_get_prec(address));
    HEAPU32[halves >> 2] = g.mpz_get_ui(z);
    g.mpz_tdiv_q_2exp(z, z, 32);
    HEAPU32[(halves >> 2) + 1] = g.mpz_get_ui(z);
  },
});
