// Rect2i: an axis-aligned rectangle of 32-bit integer position and size.
#pragma once

#include "core/error/error_macros.h"
#include "core/math/vector2i.h"

class String;
struct Rect2;

#define RECT2I_NEGATIVE_SIZE_MESSAGE "Rect2i size is negative, this is not supported. Use Rect2i.abs() to get a Rect2i with a positive size."

struct [[nodiscard]] Rect2i {
	Point2i position;
	Size2i size;

	const Point2i &get_position() const { return position; }
	void set_position(const Point2i &p_position) { position = p_position; }
	const Size2i &get_size() const { return size; }
	void set_size(const Size2i &p_size) { size = p_size; }

	int64_t get_area() const { return (int64_t)size.width * (int64_t)size.height; }
	_FORCE_INLINE_ Vector2i get_center() const { return position + (size / 2); }

	// Touching edges do not count.
	inline bool intersects(const Rect2i &p_rect) const {
		if (unlikely(_has_negative_size() || p_rect._has_negative_size())) {
			ERR_PRINT(RECT2I_NEGATIVE_SIZE_MESSAGE);
		}
		if (position.x >= (p_rect.position.x + p_rect.size.width) || (position.x + size.width) <= p_rect.position.x) {
			return false;
		}
		if (position.y >= (p_rect.position.y + p_rect.size.height) || (position.y + size.height) <= p_rect.position.y) {
			return false;
		}
		return true;
	}

	inline bool encloses(const Rect2i &p_rect) const {
		if (unlikely(_has_negative_size() || p_rect._has_negative_size())) {
			ERR_PRINT(RECT2I_NEGATIVE_SIZE_MESSAGE);
		}
		return (p_rect.position.x >= position.x) && (p_rect.position.y >= position.y) &&
				((p_rect.position.x + p_rect.size.x) <= (position.x + size.x)) &&
				((p_rect.position.y + p_rect.size.y) <= (position.y + size.y));
	}

	_FORCE_INLINE_ bool has_area() const { return size.x > 0 && size.y > 0; }

	// The overlap, or position (0, 0) and size (0, 0) when there is none.
	inline Rect2i intersection(const Rect2i &p_rect) const {
		Rect2i new_rect = p_rect;
		if (!intersects(new_rect)) {
			return Rect2i();
		}
		new_rect.position = p_rect.position.max(position);
		const Point2i p_rect_end = p_rect.position + p_rect.size;
		const Point2i end = position + size;
		new_rect.size = p_rect_end.min(end) - new_rect.position;
		return new_rect;
	}

	inline Rect2i merge(const Rect2i &p_rect) const {
		if (unlikely(_has_negative_size() || p_rect._has_negative_size())) {
			ERR_PRINT(RECT2I_NEGATIVE_SIZE_MESSAGE);
		}
		Rect2i new_rect;
		new_rect.position = p_rect.position.min(position);
		new_rect.size = (p_rect.position + p_rect.size).max(position + size);
		new_rect.size = new_rect.size - new_rect.position;
		return new_rect;
	}

	bool has_point(const Point2i &p_point) const {
		if (unlikely(_has_negative_size())) {
			ERR_PRINT(RECT2I_NEGATIVE_SIZE_MESSAGE);
		}
		if (p_point.x < position.x || p_point.y < position.y) {
			return false;
		}
		if (p_point.x >= (position.x + size.x) || p_point.y >= (position.y + size.y)) {
			return false;
		}
		return true;
	}

	bool operator==(const Rect2i &p_rect) const { return position == p_rect.position && size == p_rect.size; }
	bool operator!=(const Rect2i &p_rect) const { return position != p_rect.position || size != p_rect.size; }

	Rect2i grow(int p_amount) const {
		Rect2i g = *this;
		g.position.x -= p_amount;
		g.position.y -= p_amount;
		g.size.width += p_amount * 2;
		g.size.height += p_amount * 2;
		return g;
	}
	inline Rect2i grow_side(Side p_side, int p_amount) const {
		return grow_individual((SIDE_LEFT == p_side) ? p_amount : 0, (SIDE_TOP == p_side) ? p_amount : 0,
				(SIDE_RIGHT == p_side) ? p_amount : 0, (SIDE_BOTTOM == p_side) ? p_amount : 0);
	}
	inline Rect2i grow_individual(int p_left, int p_top, int p_right, int p_bottom) const {
		Rect2i g = *this;
		g.position.x -= p_left;
		g.position.y -= p_top;
		g.size.width += p_left + p_right;
		g.size.height += p_top + p_bottom;
		return g;
	}

	_FORCE_INLINE_ Rect2i expand(const Vector2i &p_vector) const {
		Rect2i r = *this;
		r.expand_to(p_vector);
		return r;
	}
	inline void expand_to(const Point2i &p_vector) {
		if (unlikely(_has_negative_size())) {
			ERR_PRINT(RECT2I_NEGATIVE_SIZE_MESSAGE);
		}
		Point2i begin = position;
		Point2i end = position + size;
		begin = begin.min(p_vector);
		end = end.max(p_vector);
		position = begin;
		size = end - begin;
	}

	_FORCE_INLINE_ Rect2i abs() const { return Rect2i(position + size.mini(0), size.abs()); }

	_FORCE_INLINE_ void set_end(const Vector2i &p_end) { size = p_end - position; }
	_FORCE_INLINE_ Vector2i get_end() const { return position + size; }

	operator String() const;
	operator Rect2() const;

private:
	// Any size component below zero. Each operation writes its own report, so that the report
	// names that operation.
	_FORCE_INLINE_ bool _has_negative_size() const { return size.x < 0 || size.y < 0; }

public:
	Rect2i() = default;
	constexpr Rect2i(int p_x, int p_y, int p_width, int p_height) :
			position(Point2i(p_x, p_y)), size(Size2i(p_width, p_height)) {}
	constexpr Rect2i(const Point2i &p_pos, const Size2i &p_size) :
			position(p_pos), size(p_size) {}
};
