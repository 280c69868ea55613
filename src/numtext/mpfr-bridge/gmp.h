#pragma once
/* For the browser build's MPFR bridge (mpfr.h): gmp-wasm's limbs are 32 bits, but the bridge
   hands a significand of 64 bits over as one word (mpfr_custom_get_significand), which is what
   the code that reads it counts on. */
#define GMP_NUMB_BITS 64
