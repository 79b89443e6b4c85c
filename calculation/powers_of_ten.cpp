// SPDX-License-Identifier: MIT
// Powers of ten for scaling a read number by its decimal exponent, each the
// extended value nearest to the exact power (round half to even). Printed by
// make-powers-of-ten (tests/calculation/make_powers_of_ten.cpp) from MPFR's
// correctly rounded powers; the tests compute them again and compare, and
// compare every entry with an independent correctly rounded reading.
#include "powers_of_ten.h"

namespace funkce {

// The tables stand as the generator prints them.
// clang-format off

// 10^0 ... 10^31
const ScaledInteger kPowersOfTenBy1[32] = {
    {0x1, 0},  // 1e0
    {0xA, 0},  // 1e1
    {0x64, 0},  // 1e2
    {0x3E8, 0},  // 1e3
    {0x2710, 0},  // 1e4
    {0x186A0, 0},  // 1e5
    {0xF4240, 0},  // 1e6
    {0x989680, 0},  // 1e7
    {0x5F5E100, 0},  // 1e8
    {0x3B9ACA00, 0},  // 1e9
    {0x2540BE400, 0},  // 1e10
    {0x174876E800, 0},  // 1e11
    {0xE8D4A51000, 0},  // 1e12
    {0x9184E72A000, 0},  // 1e13
    {0x5AF3107A4000, 0},  // 1e14
    {0x38D7EA4C68000, 0},  // 1e15
    {0x2386F26FC10000, 0},  // 1e16
    {0x16345785D8A0000, 0},  // 1e17
    {0xDE0B6B3A7640000, 0},  // 1e18
    {0x8AC7230489E80000, 0},  // 1e19
    {0xAD78EBC5AC620000, 3},  // 1e20
    {0xD8D726B7177A8000, 6},  // 1e21
    {0x878678326EAC9000, 10},  // 1e22
    {0xA968163F0A57B400, 13},  // 1e23
    {0xD3C21BCECCEDA100, 16},  // 1e24
    {0x84595161401484A0, 20},  // 1e25
    {0xA56FA5B99019A5C8, 23},  // 1e26
    {0xCECB8F27F4200F3A, 26},  // 1e27
    {0x813F3978F8940984, 30},  // 1e28
    {0xA18F07D736B90BE5, 33},  // 1e29
    {0xC9F2C9CD04674EDF, 36},  // 1e30
    {0xFC6F7C4045812296, 39},  // 1e31
};

// 10^0, 10^32 ... 10^480
const ScaledInteger kPowersOfTenBy32[16] = {
    {0x1, 0},  // 1e0
    {0x9DC5ADA82B70B59E, 43},  // 1e32
    {0xC2781F49FFCFA6D5, 149},  // 1e64
    {0xEFB3AB16C59B14A3, 255},  // 1e96
    {0x93BA47C980E98CE0, 362},  // 1e128
    {0xB616A12B7FE617AA, 468},  // 1e160
    {0xE070F78D3927556B, 574},  // 1e192
    {0x8A5296FFE33CC930, 681},  // 1e224
    {0xAA7EEBFB9DF9DE8E, 787},  // 1e256
    {0xD226FC195C6A2F8C, 893},  // 1e288
    {0x81842F29F2CCE376, 1000},  // 1e320
    {0x9FA42700DB900AD2, 1106},  // 1e352
    {0xC4C5E310AEF8AA17, 1212},  // 1e384
    {0xF28A9C07E9B09C59, 1318},  // 1e416
    {0x957A4AE1EBF7F3D4, 1425},  // 1e448
    {0xB83ED8DC0795A262, 1531},  // 1e480
};

// 10^0, 10^512 ... 10^4608
const ScaledInteger kPowersOfTenBy512[10] = {
    {0x1, 0},  // 1e0
    {0xE319A0AEA60E91C7, 1637},  // 1e512
    {0xC976758681750C17, 3338},  // 1e1024
    {0xB2B8353B3993A7E4, 5039},  // 1e1536
    {0x9E8B3B5DC53D5DE5, 6740},  // 1e2048
    {0x8CA554C020A1F0A6, 8441},  // 1e2560
    {0xF9895D25D88B5A8B, 10141},  // 1e3072
    {0xDD5DC8A2BF27F3F8, 11842},  // 1e3584
    {0xC46052028A20979B, 13543},  // 1e4096
    {0xAE3511626ED559F0, 15244},  // 1e4608
};

// clang-format on

}  // namespace funkce
