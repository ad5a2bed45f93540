// Grisu2: shortest round-trip digits from 64-bit arithmetic and a table of cached powers of ten.
#include "core/string/float_digits.h"

#include <bit>
#include <limits>

namespace {

// A floating-point value f × 2^e with a full 64-bit significand.
struct DiyFp {
	uint64_t f = 0;
	int e = 0;
};

DiyFp diy_sub(const DiyFp &p_x, const DiyFp &p_y) {
	return { p_x.f - p_y.f, p_x.e };
}

// Product rounded to the upper 64 bits.
DiyFp diy_mul(const DiyFp &p_x, const DiyFp &p_y) {
	const unsigned __int128 p = (unsigned __int128)p_x.f * p_y.f;
	uint64_t hi = (uint64_t)(p >> 64);
	const uint64_t lo = (uint64_t)p;
	hi += lo >> 63;
	return { hi, p_x.e + p_y.e + 64 };
}

DiyFp diy_normalize(DiyFp p_x) {
	const int shift = __builtin_clzll(p_x.f);
	return { p_x.f << shift, p_x.e - shift };
}

// The value and the midpoints to its neighbours, the upper one normalised and the lower one on its exponent.
struct Boundaries {
	DiyFp w;
	DiyFp minus;
	DiyFp plus;
};

template <typename F>
Boundaries compute_boundaries(F p_value) {
	using Bits = std::conditional_t<sizeof(F) == 8, uint64_t, uint32_t>;
	constexpr int precision = std::numeric_limits<F>::digits; // Hidden bit included.
	constexpr int bias = std::numeric_limits<F>::max_exponent - 1 + (precision - 1);
	constexpr int min_exp = 1 - bias;
	constexpr uint64_t hidden_bit = uint64_t(1) << (precision - 1);

	const uint64_t bits = (uint64_t)std::bit_cast<Bits>(p_value);
	const uint64_t biased_e = bits >> (precision - 1);
	const uint64_t fraction = bits & (hidden_bit - 1);

	const DiyFp v = biased_e == 0 ? DiyFp{ fraction, min_exp } : DiyFp{ fraction + hidden_bit, (int)biased_e - bias };
	// At a power of two the lower neighbour is twice as close as the upper one.
	const bool lower_closer = fraction == 0 && biased_e > 1;
	const DiyFp m_plus = { 2 * v.f + 1, v.e - 1 };
	const DiyFp m_minus = lower_closer ? DiyFp{ 4 * v.f - 1, v.e - 2 } : DiyFp{ 2 * v.f - 1, v.e - 1 };

	const DiyFp w_plus = diy_normalize(m_plus);
	const DiyFp w_minus = { m_minus.f << (m_minus.e - w_plus.e), w_plus.e };
	return { diy_normalize(v), w_minus, w_plus };
}

// Scaled products land with binary exponents in [ALPHA, GAMMA], so the integral part fits 32 bits.
constexpr int ALPHA = -60;
[[maybe_unused]] constexpr int GAMMA = -32; // Named for the range above; the lookup needs only ALPHA.

struct CachedPower {
	uint64_t f;
	int e;
	int k;
};

// 10^k for k = -300, -292, ..., 324 as normalised 64-bit significands.
constexpr int CACHED_POWERS_MIN_DEC_EXP = -300;
constexpr int CACHED_POWERS_DEC_STEP = 8;
constexpr CachedPower CACHED_POWERS[] = {
	{ 0xAB70FE17C79AC6CA, -1060, -300 },
	{ 0xFF77B1FCBEBCDC4F, -1034, -292 },
	{ 0xBE5691EF416BD60C, -1007, -284 },
	{ 0x8DD01FAD907FFC3C, -980, -276 },
	{ 0xD3515C2831559A83, -954, -268 },
	{ 0x9D71AC8FADA6C9B5, -927, -260 },
	{ 0xEA9C227723EE8BCB, -901, -252 },
	{ 0xAECC49914078536D, -874, -244 },
	{ 0x823C12795DB6CE57, -847, -236 },
	{ 0xC21094364DFB5637, -821, -228 },
	{ 0x9096EA6F3848984F, -794, -220 },
	{ 0xD77485CB25823AC7, -768, -212 },
	{ 0xA086CFCD97BF97F4, -741, -204 },
	{ 0xEF340A98172AACE5, -715, -196 },
	{ 0xB23867FB2A35B28E, -688, -188 },
	{ 0x84C8D4DFD2C63F3B, -661, -180 },
	{ 0xC5DD44271AD3CDBA, -635, -172 },
	{ 0x936B9FCEBB25C996, -608, -164 },
	{ 0xDBAC6C247D62A584, -582, -156 },
	{ 0xA3AB66580D5FDAF6, -555, -148 },
	{ 0xF3E2F893DEC3F126, -529, -140 },
	{ 0xB5B5ADA8AAFF80B8, -502, -132 },
	{ 0x87625F056C7C4A8B, -475, -124 },
	{ 0xC9BCFF6034C13053, -449, -116 },
	{ 0x964E858C91BA2655, -422, -108 },
	{ 0xDFF9772470297EBD, -396, -100 },
	{ 0xA6DFBD9FB8E5B88F, -369, -92 },
	{ 0xF8A95FCF88747D94, -343, -84 },
	{ 0xB94470938FA89BCF, -316, -76 },
	{ 0x8A08F0F8BF0F156B, -289, -68 },
	{ 0xCDB02555653131B6, -263, -60 },
	{ 0x993FE2C6D07B7FAC, -236, -52 },
	{ 0xE45C10C42A2B3B06, -210, -44 },
	{ 0xAA242499697392D3, -183, -36 },
	{ 0xFD87B5F28300CA0E, -157, -28 },
	{ 0xBCE5086492111AEB, -130, -20 },
	{ 0x8CBCCC096F5088CC, -103, -12 },
	{ 0xD1B71758E219652C, -77, -4 },
	{ 0x9C40000000000000, -50, 4 },
	{ 0xE8D4A51000000000, -24, 12 },
	{ 0xAD78EBC5AC620000, 3, 20 },
	{ 0x813F3978F8940984, 30, 28 },
	{ 0xC097CE7BC90715B3, 56, 36 },
	{ 0x8F7E32CE7BEA5C70, 83, 44 },
	{ 0xD5D238A4ABE98068, 109, 52 },
	{ 0x9F4F2726179A2245, 136, 60 },
	{ 0xED63A231D4C4FB27, 162, 68 },
	{ 0xB0DE65388CC8ADA8, 189, 76 },
	{ 0x83C7088E1AAB65DB, 216, 84 },
	{ 0xC45D1DF942711D9A, 242, 92 },
	{ 0x924D692CA61BE758, 269, 100 },
	{ 0xDA01EE641A708DEA, 295, 108 },
	{ 0xA26DA3999AEF774A, 322, 116 },
	{ 0xF209787BB47D6B85, 348, 124 },
	{ 0xB454E4A179DD1877, 375, 132 },
	{ 0x865B86925B9BC5C2, 402, 140 },
	{ 0xC83553C5C8965D3D, 428, 148 },
	{ 0x952AB45CFA97A0B3, 455, 156 },
	{ 0xDE469FBD99A05FE3, 481, 164 },
	{ 0xA59BC234DB398C25, 508, 172 },
	{ 0xF6C69A72A3989F5C, 534, 180 },
	{ 0xB7DCBF5354E9BECE, 561, 188 },
	{ 0x88FCF317F22241E2, 588, 196 },
	{ 0xCC20CE9BD35C78A5, 614, 204 },
	{ 0x98165AF37B2153DF, 641, 212 },
	{ 0xE2A0B5DC971F303A, 667, 220 },
	{ 0xA8D9D1535CE3B396, 694, 228 },
	{ 0xFB9B7CD9A4A7443C, 720, 236 },
	{ 0xBB764C4CA7A44410, 747, 244 },
	{ 0x8BAB8EEFB6409C1A, 774, 252 },
	{ 0xD01FEF10A657842C, 800, 260 },
	{ 0x9B10A4E5E9913129, 827, 268 },
	{ 0xE7109BFBA19C0C9D, 853, 276 },
	{ 0xAC2820D9623BF429, 880, 284 },
	{ 0x80444B5E7AA7CF85, 907, 292 },
	{ 0xBF21E44003ACDD2D, 933, 300 },
	{ 0x8E679C2F5E44FF8F, 960, 308 },
	{ 0xD433179D9C8CB841, 986, 316 },
	{ 0x9E19DB92B4E31BA9, 1013, 324 },
};

// A cached power c = 10^-k such that the product with a value of binary exponent p_e has its exponent in [ALPHA, GAMMA].
CachedPower cached_power_for(int p_e) {
	const int f = ALPHA - p_e - 1;
	// ceil(f × log10(2)), with 78913 / 2^18 slightly above log10(2).
	const int k = (f * 78913) / (1 << 18) + (f > 0 ? 1 : 0);
	const int index = (-CACHED_POWERS_MIN_DEC_EXP + k + (CACHED_POWERS_DEC_STEP - 1)) / CACHED_POWERS_DEC_STEP;
	return CACHED_POWERS[index];
}

// Number of decimal digits of p_n (>= 1), with r_pow10 = 10^(digits - 1).
int largest_pow10(uint32_t p_n, uint32_t &r_pow10) {
	uint32_t pow10 = 1;
	int digits = 1;
	while (digits < 10 && p_n / pow10 >= 10) {
		pow10 *= 10;
		digits++;
	}
	r_pow10 = pow10;
	return digits;
}

// Moves the last digit down while that brings the digits closer to the exact value and keeps them in range.
void round_weed(char *p_digits, int p_len, uint64_t p_dist, uint64_t p_delta, uint64_t p_rest, uint64_t p_ten_k) {
	while (p_rest < p_dist && p_delta - p_rest >= p_ten_k && (p_rest + p_ten_k < p_dist || p_dist - p_rest > p_rest + p_ten_k - p_dist)) {
		p_digits[p_len - 1]--;
		p_rest += p_ten_k;
	}
}

int generate_digits(char *r_digits, int &r_exponent, const DiyFp &p_minus, const DiyFp &p_w, const DiyFp &p_plus) {
	uint64_t delta = diy_sub(p_plus, p_minus).f;
	uint64_t dist = diy_sub(p_plus, p_w).f;

	const int shift = -p_plus.e;
	const uint64_t one = uint64_t(1) << shift;
	uint32_t p1 = (uint32_t)(p_plus.f >> shift);
	uint64_t p2 = p_plus.f & (one - 1);

	int len = 0;
	uint32_t pow10 = 0;
	int n = largest_pow10(p1, pow10);
	while (n > 0) {
		r_digits[len++] = (char)('0' + p1 / pow10);
		p1 %= pow10;
		n--;
		const uint64_t rest = ((uint64_t)p1 << shift) + p2;
		if (rest <= delta) {
			r_exponent += n;
			round_weed(r_digits, len, dist, delta, rest, (uint64_t)pow10 << shift);
			return len;
		}
		pow10 /= 10;
	}

	int m = 0;
	while (true) {
		p2 *= 10;
		r_digits[len++] = (char)('0' + (p2 >> shift));
		p2 &= one - 1;
		m++;
		delta *= 10;
		dist *= 10;
		if (p2 <= delta) {
			break;
		}
	}
	r_exponent -= m;
	round_weed(r_digits, len, dist, delta, p2, one);
	return len;
}

template <typename F>
int shortest_digits(F p_value, char *r_digits, int &r_exponent) {
	const Boundaries b = compute_boundaries(p_value);
	const CachedPower cached = cached_power_for(b.plus.e);
	const DiyFp c_minus_k = { cached.f, cached.e };

	const DiyFp w = diy_mul(b.w, c_minus_k);
	const DiyFp w_minus = diy_mul(b.minus, c_minus_k);
	const DiyFp w_plus = diy_mul(b.plus, c_minus_k);

	// Shrink the range by one unit on each side to absorb the rounding of the products.
	const DiyFp m_minus = { w_minus.f + 1, w_minus.e };
	const DiyFp m_plus = { w_plus.f - 1, w_plus.e };

	r_exponent = -cached.k;
	return generate_digits(r_digits, r_exponent, m_minus, w, m_plus);
}

} // namespace

int float_shortest_digits(double p_value, char r_digits[18], int &r_exponent) {
	return shortest_digits(p_value, r_digits, r_exponent);
}

int float_shortest_digits(float p_value, char r_digits[18], int &r_exponent) {
	return shortest_digits(p_value, r_digits, r_exponent);
}
