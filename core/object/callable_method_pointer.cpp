// Method-pointer callables: identity by the words of their target record, hashing and text.
#include "core/object/callable_method_pointer.h"

#include "core/templates/hashfuncs.h"

void CallableCustomMethodPointerBase::_setup(uint32_t *p_base_ptr, uint32_t p_size) {
	compare_words = p_base_ptr;
	compare_word_count = p_size / 4;
	if (compare_word_count == 0) {
		return;
	}
	// Block steps only: the word count is fixed per class, so length mixing adds nothing.
	uint32_t h = hash_murmur3_one_32(compare_words[0], HASH_MURMUR3_SEED);
	for (uint32_t i = 1; i < compare_word_count; i++) {
		h = hash_murmur3_one_32(compare_words[i], h);
	}
	word_hash = h;
}

bool CallableCustomMethodPointerBase::compare_equal(const CallableCustom *p_a, const CallableCustom *p_b) {
	const CallableCustomMethodPointerBase *a = static_cast<const CallableCustomMethodPointerBase *>(p_a);
	const CallableCustomMethodPointerBase *b = static_cast<const CallableCustomMethodPointerBase *>(p_b);
	if (a->compare_word_count != b->compare_word_count) {
		return false;
	}
	return memcmp(a->compare_words, b->compare_words, a->compare_word_count * 4) == 0;
}

bool CallableCustomMethodPointerBase::compare_less(const CallableCustom *p_a, const CallableCustom *p_b) {
	const CallableCustomMethodPointerBase *a = static_cast<const CallableCustomMethodPointerBase *>(p_a);
	const CallableCustomMethodPointerBase *b = static_cast<const CallableCustomMethodPointerBase *>(p_b);
	if (a->compare_word_count != b->compare_word_count) {
		return a->compare_word_count < b->compare_word_count;
	}
	return memcmp(a->compare_words, b->compare_words, a->compare_word_count * 4) < 0;
}

String CallableCustomMethodPointerBase::get_as_text() const {
	return method_text ? String(method_text) : String();
}

StringName CallableCustomMethodPointerBase::get_method() const {
	return StringName(method_text ? method_text : "");
}
