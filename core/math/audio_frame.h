// AudioFrame: one stereo sample frame, and the decibel conversions the audio code shares.
#pragma once

#include <cmath>

struct AudioFrame {
	float left = 0.0f;
	float right = 0.0f;

	constexpr AudioFrame() = default;
	constexpr AudioFrame(float p_left, float p_right) :
			left(p_left), right(p_right) {}

	constexpr AudioFrame operator+(const AudioFrame &p_frame) const { return AudioFrame(left + p_frame.left, right + p_frame.right); }
	constexpr AudioFrame operator-(const AudioFrame &p_frame) const { return AudioFrame(left - p_frame.left, right - p_frame.right); }
	constexpr AudioFrame operator*(const AudioFrame &p_frame) const { return AudioFrame(left * p_frame.left, right * p_frame.right); }
	constexpr AudioFrame operator*(float p_scale) const { return AudioFrame(left * p_scale, right * p_scale); }
	constexpr AudioFrame &operator+=(const AudioFrame &p_frame) {
		left += p_frame.left;
		right += p_frame.right;
		return *this;
	}
	constexpr AudioFrame &operator-=(const AudioFrame &p_frame) {
		left -= p_frame.left;
		right -= p_frame.right;
		return *this;
	}
	constexpr AudioFrame &operator*=(const AudioFrame &p_frame) {
		left *= p_frame.left;
		right *= p_frame.right;
		return *this;
	}
	constexpr AudioFrame &operator*=(float p_scale) {
		left *= p_scale;
		right *= p_scale;
		return *this;
	}
	constexpr bool operator==(const AudioFrame &p_frame) const { return left == p_frame.left && right == p_frame.right; }
	constexpr bool operator!=(const AudioFrame &p_frame) const { return !(*this == p_frame); }
};

constexpr AudioFrame operator*(float p_scale, const AudioFrame &p_frame) {
	return p_frame * p_scale;
}

// Ten to the power of decibels over twenty, written as one exponential.
inline float audio_db_to_linear(float p_db) {
	return std::exp(p_db * 0.115129255f);
}

// The inverse: a linear factor of 0 gives negative infinity.
inline float audio_linear_to_db(float p_linear) {
	return std::log(p_linear) * 8.6858896f;
}
