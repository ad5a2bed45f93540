// FileAccess: typed reads and writes built on the primitive buffer operations of every accessor.
#include "core/io/file_access.h"

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"
#include "core/string/vformat.h"

#include <cstring>

// --- Fixed-width values ---

// Each read fills a zeroed little-endian buffer with one primitive read, whose count is not
// examined: a short read leaves zero in the missing bytes and the accessor's error tells.
uint8_t FileAccess::get_8() const {
	uint8_t data = 0;
	get_buffer(&data, sizeof(uint8_t));
	return data;
}

uint16_t FileAccess::get_16() const {
	uint16_t data = 0;
	get_buffer(reinterpret_cast<uint8_t *>(&data), sizeof(uint16_t));
	if (big_endian) {
		data = __builtin_bswap16(data);
	}
	return data;
}

uint32_t FileAccess::get_32() const {
	uint32_t data = 0;
	get_buffer(reinterpret_cast<uint8_t *>(&data), sizeof(uint32_t));
	if (big_endian) {
		data = __builtin_bswap32(data);
	}
	return data;
}

uint64_t FileAccess::get_64() const {
	uint64_t data = 0;
	get_buffer(reinterpret_cast<uint8_t *>(&data), sizeof(uint64_t));
	if (big_endian) {
		data = __builtin_bswap64(data);
	}
	return data;
}

float FileAccess::get_half() const {
	return Math::half_to_float(get_16());
}

float FileAccess::get_float() const {
	const uint32_t bits = get_32();
	float out;
	memcpy(&out, &bits, sizeof(out));
	return out;
}

double FileAccess::get_double() const {
	const uint64_t bits = get_64();
	double out;
	memcpy(&out, &bits, sizeof(out));
	return out;
}

float FileAccess::get_real() const {
	if (real_is_double) {
		return (float)get_double();
	}
	return get_float();
}

bool FileAccess::store_8(uint8_t p_dest) {
	return store_buffer(&p_dest, sizeof(uint8_t));
}

bool FileAccess::store_16(uint16_t p_dest) {
	if (big_endian) {
		p_dest = __builtin_bswap16(p_dest);
	}
	return store_buffer(reinterpret_cast<uint8_t *>(&p_dest), sizeof(uint16_t));
}

bool FileAccess::store_32(uint32_t p_dest) {
	if (big_endian) {
		p_dest = __builtin_bswap32(p_dest);
	}
	return store_buffer(reinterpret_cast<uint8_t *>(&p_dest), sizeof(uint32_t));
}

bool FileAccess::store_64(uint64_t p_dest) {
	if (big_endian) {
		p_dest = __builtin_bswap64(p_dest);
	}
	return store_buffer(reinterpret_cast<uint8_t *>(&p_dest), sizeof(uint64_t));
}

bool FileAccess::store_half(float p_dest) {
	return store_16(Math::make_half_float(p_dest));
}

bool FileAccess::store_float(float p_dest) {
	uint32_t bits;
	memcpy(&bits, &p_dest, sizeof(bits));
	return store_32(bits);
}

bool FileAccess::store_double(double p_dest) {
	uint64_t bits;
	memcpy(&bits, &p_dest, sizeof(bits));
	return store_64(bits);
}

bool FileAccess::store_real(float p_real) {
	return store_float(p_real);
}

// --- Byte vectors ---

PackedByteArray FileAccess::get_buffer(int64_t p_length) const {
	PackedByteArray data;
	ERR_FAIL_COND_V_MSG(p_length < 0, data, "Length of buffer cannot be smaller than 0.");
	if (p_length == 0) {
		return data;
	}

	data.reserve(p_length);
	const Error err = data.resize(p_length);
	ERR_FAIL_COND_V_MSG(err != OK, data, vformat("Can't resize data to %d elements.", p_length));

	const int64_t len = (int64_t)get_buffer(data.ptrw(), p_length);
	if (len < 0) {
		// A failed read.
		return PackedByteArray();
	}
	if (len < p_length) {
		data.resize(len);
	}
	return data;
}

bool FileAccess::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	ERR_FAIL_COND_V(!p_src && p_length > 0, false);
	for (uint64_t i = 0; i < p_length; i++) {
		if (!store_8(p_src[i])) {
			return false;
		}
	}
	return true;
}

bool FileAccess::store_buffer(const PackedByteArray &p_buffer) {
	if (p_buffer.is_empty()) {
		return true;
	}
	return store_buffer(p_buffer.ptr(), p_buffer.size());
}

// --- Text ---

String FileAccess::get_line() const {
	// Most lines fit the call's own buffer; longer ones move to the heap, doubling.
	constexpr int STACK_SIZE = 256;
	uint8_t stack_buffer[STACK_SIZE];
	uint8_t *buffer = stack_buffer;
	Vector<uint8_t> heap_buffer;
	int capacity = STACK_SIZE;
	int count = 0;

	uint8_t c = get_8();
	while (!eof_reached()) {
		if (c == '\n' || c == '\0') {
			break;
		}
		if (c == '\r') {
			// A CR alone ends the line too; a following byte other than LF stays unread.
			const uint64_t after_cr = get_position();
			if (get_8() != '\n') {
				const_cast<FileAccess *>(this)->seek(after_cr - 1);
				get_8();
			}
			break;
		}
		if (get_error() != OK) {
			break;
		}
		if (count == capacity) {
			capacity *= 2;
			heap_buffer.resize(capacity);
			if (buffer == stack_buffer) {
				memcpy(heap_buffer.ptrw(), stack_buffer, count);
			}
			buffer = heap_buffer.ptrw();
		}
		buffer[count++] = c;
		c = get_8();
	}

	String line;
	line.append_utf8(reinterpret_cast<const char *>(buffer), count);
	return line;
}

String FileAccess::get_token() const {
	Vector<uint8_t> token;
	uint8_t c = get_8();
	while (!eof_reached()) {
		if (c <= ' ') {
			if (!token.is_empty()) {
				break;
			}
		} else {
			token.push_back(c);
		}
		c = get_8();
	}
	String ret;
	ret.append_utf8(reinterpret_cast<const char *>(token.ptr()), token.size());
	return ret;
}

String FileAccess::_gather_csv_record() const {
	String line;
	// A quoted field may span lines: gather until the quotes balance.
	int quote_count = 0;
	while (!eof_reached()) {
		const String physical = get_line();
		line += physical + "\n";
		for (int i = 0; i < physical.length(); i++) {
			if (physical[i] == '"') {
				quote_count++;
			}
		}
		if (quote_count % 2 == 0) {
			break;
		}
	}
	return line.substr(0, line.length() - 1);
}

Vector<String> FileAccess::get_csv_line(const String &p_delim) const {
	ERR_FAIL_COND_V_MSG(p_delim.length() != 1, Vector<String>(), "Only single character delimiters are supported to parse CSV lines.");
	ERR_FAIL_COND_V_MSG(p_delim[0] == '"', Vector<String>(), "The double quotation mark character (\") is not supported as a delimiter for CSV lines.");

	const String line = _gather_csv_record();
	const char32_t delim = p_delim[0];

	Vector<String> strings;
	bool in_quote = false;
	String current;
	for (int i = 0; i < line.length(); i++) {
		const char32_t c = line[i];
		if (!in_quote && c == delim) {
			strings.push_back(current);
			current = String();
		} else if (c == '"') {
			if (in_quote && i + 1 < line.length() && line[i + 1] == '"') {
				current += '"';
				i++;
			} else {
				in_quote = !in_quote;
			}
		} else {
			current += c;
		}
	}

	if (in_quote) {
		WARN_PRINT(vformat("Reached end of file before closing '\"' in CSV file '%s'.", get_path()));
	}
	strings.push_back(current);
	return strings;
}

bool FileAccess::store_csv_line(const Vector<String> &p_values, const String &p_delim) {
	ERR_FAIL_COND_V(p_delim.length() != 1, false);

	String line;
	for (int i = 0; i < p_values.size(); i++) {
		String value = p_values[i];
		if (value.find_char('"') != -1 || value.find(p_delim) != -1 || value.find_char('\n') != -1) {
			value = "\"" + value.replace("\"", "\"\"") + "\"";
		}
		if (i > 0) {
			line += p_delim;
		}
		line += value;
	}
	return store_line(line);
}

String FileAccess::get_as_utf8_string() const {
	const uint64_t len = get_length();
	Vector<uint8_t> buffer;
	buffer.resize(len + 1);
	const uint64_t r = get_buffer(buffer.ptrw(), len);
	ERR_FAIL_COND_V(r != len, String());

	String s;
	s.append_utf8(reinterpret_cast<const char *>(buffer.ptr()), len);
	return s;
}

String FileAccess::get_as_text() const {
	const uint64_t original_pos = get_position();
	const_cast<FileAccess *>(this)->seek(0);
	const String text = get_as_utf8_string();
	const_cast<FileAccess *>(this)->seek(original_pos);
	return text;
}

bool FileAccess::store_string(const String &p_string) {
	if (p_string.is_empty()) {
		return true;
	}
	const CharString cs = p_string.utf8();
	return store_buffer(reinterpret_cast<const uint8_t *>(cs.ptr()), cs.length());
}

bool FileAccess::store_line(const String &p_line) {
	return store_string(p_line) && store_8('\n');
}

bool FileAccess::store_pascal_string(const String &p_string) {
	const CharString cs = p_string.utf8();
	return store_32(cs.length()) && store_buffer(reinterpret_cast<const uint8_t *>(cs.ptr()), cs.length());
}

String FileAccess::get_pascal_string() {
	const uint32_t sl = get_32();
	// The count comes from the file: read in bounded pieces rather than trusting it for one
	// allocation, so a corrupt count costs at most what the file really holds.
	constexpr uint32_t PIECE = 65536;
	Vector<uint8_t> bytes;
	uint32_t total = 0;
	while (total < sl) {
		const uint32_t want = MIN(sl - total, PIECE);
		bytes.resize(total + want);
		const int64_t got = (int64_t)get_buffer(bytes.ptrw() + total, want);
		if (got <= 0) {
			break;
		}
		total += (uint32_t)got;
		if ((uint32_t)got < want) {
			break;
		}
	}

	String ret;
	ret.append_utf8(reinterpret_cast<const char *>(bytes.ptr()), total);
	return ret;
}
