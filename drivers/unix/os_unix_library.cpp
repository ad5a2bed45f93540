// Unix dynamic libraries and character-set conversion through the host's conversion library.
#include "drivers/unix/os_unix.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/string/vformat.h"
#include "core/variant/variant.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <langinfo.h>
#include <unistd.h>

Error OS_Unix::open_dynamic_library(const String &p_path, void *&p_library_handle, QNExtensionData *p_data) {
	String path = p_path;

	if (FileAccess::exists(path) && path.is_relative_path()) {
		// dlopen searches the library path for a bare name; "./" makes it take this file.
		path = "./" + path;
	}
	if (!FileAccess::exists(path)) {
		// Beside the executable, then in the "lib" folder next to the executable's folder.
		path = get_executable_path().get_base_dir().path_join(p_path.get_file());
	}
	if (!FileAccess::exists(path)) {
		path = get_executable_path().get_base_dir().path_join("../lib").path_join(p_path.get_file());
	}
	ERR_FAIL_COND_V(!FileAccess::exists(path), ERR_FILE_NOT_FOUND);

	p_library_handle = dlopen(path.utf8().get_data(), RTLD_NOW);
	ERR_FAIL_NULL_V_MSG(p_library_handle, ERR_CANT_OPEN, vformat("Can't open dynamic library: %s. Error: %s.", p_path, dlerror()));

	if (p_data != nullptr && p_data->resolved_path_out != nullptr) {
		*p_data->resolved_path_out = path;
	}
	return OK;
}

Error OS_Unix::close_dynamic_library(void *p_library_handle) {
	if (dlclose(p_library_handle)) {
		return FAILED;
	}
	return OK;
}

Error OS_Unix::get_dynamic_library_symbol_handle(void *p_library_handle, const String &p_name, void *&p_symbol_handle, bool p_optional) {
	dlerror(); // Clear any pending error: a symbol may legitimately be null.
	p_symbol_handle = dlsym(p_library_handle, p_name.utf8().get_data());
	const char *error = dlerror();
	if (error != nullptr) {
		ERR_FAIL_COND_V_MSG(!p_optional, ERR_CANT_RESOLVE, "Can't resolve symbol " + p_name + ". Error: " + String::utf8(error) + ".");
		return ERR_CANT_RESOLVE;
	}
	return OK;
}

// The libraries that hold the conversion functions; the C library has them built in here, so
// the names of its own shared object serve.
static const char *const ICONV_LIBRARY = "libc.so.6";
static const char *const CHARSET_LIBRARY = "libc.so.6";

// The C library has no locale_charset of its own: the locale's codeset answers the same question.
static const char *_locale_charset() {
	return nl_langinfo(CODESET);
}

void OS_Unix::_load_iconv() {
	void *lib_iconv_handle = dlopen(ICONV_LIBRARY, RTLD_NOW);
	if (lib_iconv_handle) {
		qn_iconv_open = (IconvOpenFunc)dlsym(lib_iconv_handle, "iconv_open");
		qn_iconv = (IconvFunc)dlsym(lib_iconv_handle, "iconv");
		qn_iconv_close = (IconvCloseFunc)dlsym(lib_iconv_handle, "iconv_close");
		if (qn_iconv_open == nullptr || qn_iconv == nullptr || qn_iconv_close == nullptr) {
			dlclose(lib_iconv_handle);
		}
	}
	void *lib_charset_handle = dlopen(CHARSET_LIBRARY, RTLD_NOW);
	if (lib_charset_handle) {
		qn_locale_charset = (LocaleCharsetFunc)dlsym(lib_charset_handle, "locale_charset");
		if (qn_locale_charset == nullptr) {
			qn_locale_charset = &_locale_charset;
		}
	}
	_iconv_ok = qn_iconv_open != nullptr && qn_iconv != nullptr && qn_iconv_close != nullptr && qn_locale_charset != nullptr;
}

// How far to grow a full output buffer: by the output-per-input ratio seen so far applied to the
// input left; before any input was consumed, double it (at least 8 bytes, one character's worth).
static size_t _grown_size(size_t p_size, size_t p_in_total, size_t p_in_left) {
	const size_t consumed = p_in_total - p_in_left;
	if (consumed == 0) {
		return p_size * 2 + 8;
	}
	const size_t factor = p_size / consumed;
	return p_size + p_in_left * (factor > 0 ? factor : 1) + 8;
}

String OS_Unix::multibyte_to_string(const String &p_encoding, const Vector<uint8_t> &p_array) const {
	ERR_FAIL_COND_V_MSG(!_iconv_ok, String(), "Conversion failed: Unable to load libiconv");

	const CharString encoding = p_encoding.utf8();
	qn_iconv_t ctx = qn_iconv_open("UTF-8", p_encoding.is_empty() ? qn_locale_charset() : encoding.get_data());
	ERR_FAIL_COND_V_MSG(ctx == (qn_iconv_t)(-1), String(), "Conversion failed: Unknown encoding");

	char *in_ptr = (char *)p_array.ptr();
	size_t in_size = (size_t)p_array.size();

	Vector<char> out;
	out.resize((int64_t)in_size);
	char *out_ptr = out.ptrw();
	size_t out_size = (size_t)out.size();

	while (true) {
		const size_t result = qn_iconv(ctx, &in_ptr, &in_size, &out_ptr, &out_size);
		if (result != (size_t)-1) {
			out.resize(out.size() - (int64_t)out_size);
			qn_iconv_close(ctx);
			return String::utf8(out.ptr(), (int)out.size());
		}
		if (errno != E2BIG) {
			const int error = errno;
			qn_iconv_close(ctx);
			ERR_FAIL_V_MSG(String(), vformat("Conversion failed: %d - %s", error, strerror(error)));
		}
		const size_t written = (size_t)out.size() - out_size;
		const size_t new_size = _grown_size((size_t)out.size(), (size_t)p_array.size(), in_size);
		out.resize((int64_t)new_size);
		out_ptr = out.ptrw() + written;
		out_size = new_size - written;
	}
}

Vector<uint8_t> OS_Unix::string_to_multibyte(const String &p_encoding, const String &p_string) const {
	ERR_FAIL_COND_V_MSG(!_iconv_ok, PackedByteArray(), "Conversion failed: Unable to load libiconv");

	// The terminating NUL is converted too, so the result ends with the target's NUL.
	CharString charstr = p_string.utf8();
	char *in_ptr = (char *)charstr.get_data();
	size_t in_total = (size_t)charstr.length() + 1;
	size_t in_size = in_total;

	const CharString encoding = p_encoding.utf8();
	qn_iconv_t ctx = qn_iconv_open(p_encoding.is_empty() ? qn_locale_charset() : encoding.get_data(), "UTF-8");
	ERR_FAIL_COND_V_MSG(ctx == (qn_iconv_t)(-1), PackedByteArray(), "Conversion failed: Unknown encoding");

	Vector<uint8_t> out;
	out.resize((int64_t)in_size);
	char *out_ptr = (char *)out.ptrw();
	size_t out_size = (size_t)out.size();

	while (true) {
		const size_t result = qn_iconv(ctx, &in_ptr, &in_size, &out_ptr, &out_size);
		if (result != (size_t)-1) {
			out.resize(out.size() - (int64_t)out_size);
			qn_iconv_close(ctx);
			return out;
		}
		if (errno != E2BIG) {
			const int error = errno;
			qn_iconv_close(ctx);
			ERR_FAIL_V_MSG(PackedByteArray(), vformat("Conversion failed: %d - %s", error, strerror(error)));
		}
		const size_t written = (size_t)out.size() - out_size;
		const size_t new_size = _grown_size((size_t)out.size(), in_total, in_size);
		out.resize((int64_t)new_size);
		out_ptr = (char *)out.ptrw() + written;
		out_size = new_size - written;
	}
}
