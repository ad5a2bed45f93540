// NodePath: parsing, the shared record with its lazy caches, comparison and derived paths.
#include "core/string/node_path.h"

#include "core/os/mutex.h"
#include "core/os/spin_lock.h"
#include "core/templates/hashfuncs.h"
#include "core/templates/safe_refcount.h"

#include <atomic>

struct NodePath::Data {
	SafeRefCount refcount;
	Vector<StringName> path;
	Vector<StringName> subpath;
	StringName concatenated_path;
	StringName concatenated_subpath;
	bool absolute = false;
	// Readers on several threads may fill the caches at once: the hash is published atomically
	// (any two racing writers store the same value), the concatenations under cache_lock.
	std::atomic<bool> hash_cache_valid{ false };
	std::atomic<uint32_t> hash_cache{ 0 };
	SpinLock cache_lock;
};

namespace {

// The code points p_from..p_to of p_text as a name. The text is already a valid String: no
// re-validation is needed.
StringName name_from_run(const char32_t *p_text, int p_from, int p_to) {
	String piece;
	piece.append_utf32_unchecked(Span<char32_t>(p_text + p_from, (uint64_t)(p_to - p_from)));
	return StringName(piece);
}

String join_names(const Vector<StringName> &p_names, const char *p_separator) {
	String joined;
	for (int64_t i = 0; i < p_names.size(); i++) {
		if (i > 0) {
			joined += p_separator;
		}
		joined += String(p_names[i]);
	}
	return joined;
}

// A part of one of the name arrays; the bounds are already non-negative.
Vector<StringName> slice_names(const Vector<StringName> &p_names, int64_t p_begin, int64_t p_end) {
	Vector<StringName> result;
	const int64_t begin = MIN(p_begin, p_names.size());
	const int64_t end = MIN(p_end, p_names.size());
	ERR_FAIL_COND_V(begin > end, result);
	return p_names.slice(begin, end);
}

} // namespace

NodePath::NodePath(const String &p_path) {
	if (p_path.is_empty()) {
		return;
	}
	const char32_t *text = p_path.get_data();
	const int len = p_path.length();
	const bool absolute = text[0] == '/';

	int names_end = len;
	for (int i = 0; i < len; i++) {
		if (text[i] == ':') {
			names_end = i;
			break;
		}
	}

	Vector<StringName> subpath;
	if (names_end < len) {
		int from = names_end + 1;
		for (int i = from; i <= len; i++) {
			if (i < len && text[i] != ':') {
				continue;
			}
			if (i == from) {
				if (i == len) {
					break; // A trailing ":" adds nothing.
				}
				ERR_FAIL_MSG("Invalid NodePath '" + p_path + "'.");
			}
			subpath.push_back(name_from_run(text, from, i));
			from = i + 1;
		}
	}

	Vector<StringName> path;
	int run_start = -1;
	for (int i = absolute ? 1 : 0; i <= names_end; i++) {
		if (i < names_end && text[i] != '/') {
			if (run_start < 0) {
				run_start = i;
			}
			continue;
		}
		if (run_start >= 0) {
			path.push_back(name_from_run(text, run_start, i));
			run_start = -1;
		}
	}

	if (!absolute && path.is_empty() && subpath.is_empty()) {
		return;
	}
	data = memnew(Data);
	data->refcount.init();
	data->absolute = absolute;
	data->path = path;
	data->subpath = subpath;
}

NodePath::NodePath(const Vector<StringName> &p_path, bool p_absolute) {
	if (p_path.is_empty() && !p_absolute) {
		return;
	}
	data = memnew(Data);
	data->refcount.init();
	data->absolute = p_absolute;
	data->path = p_path;
}

NodePath::NodePath(const Vector<StringName> &p_path, const Vector<StringName> &p_subpath, bool p_absolute) {
	if (p_path.is_empty() && p_subpath.is_empty() && !p_absolute) {
		return;
	}
	data = memnew(Data);
	data->refcount.init();
	data->absolute = p_absolute;
	data->path = p_path;
	data->subpath = p_subpath;
}

NodePath::NodePath(const NodePath &p_path) {
	if (p_path.data && p_path.data->refcount.ref()) {
		data = p_path.data;
	}
}

void NodePath::operator=(const NodePath &p_path) {
	if (this == &p_path) {
		return;
	}
	unref();
	if (p_path.data && p_path.data->refcount.ref()) {
		data = p_path.data;
	}
}

void NodePath::unref() {
	if (data && data->refcount.unref()) {
		memdelete(data);
	}
	data = nullptr;
}

bool NodePath::is_absolute() const {
	return data && data->absolute;
}

int NodePath::get_name_count() const {
	return data ? (int)data->path.size() : 0;
}

int NodePath::get_subname_count() const {
	return data ? (int)data->subpath.size() : 0;
}

int NodePath::get_total_name_count() const {
	return get_name_count() + get_subname_count();
}

StringName NodePath::get_name(int p_idx) const {
	ERR_FAIL_NULL_V(data, StringName());
	ERR_FAIL_INDEX_V(p_idx, data->path.size(), StringName());
	return data->path[p_idx];
}

StringName NodePath::get_subname(int p_idx) const {
	ERR_FAIL_NULL_V(data, StringName());
	ERR_FAIL_INDEX_V(p_idx, data->subpath.size(), StringName());
	return data->subpath[p_idx];
}

Vector<StringName> NodePath::get_names() const {
	return data ? data->path : Vector<StringName>();
}

Vector<StringName> NodePath::get_subnames() const {
	return data ? data->subpath : Vector<StringName>();
}

StringName NodePath::get_concatenated_names() const {
	ERR_FAIL_NULL_V(data, StringName());
	MutexLock guard(data->cache_lock); // Held only to fill or reset a cache.
	if (data->concatenated_path.is_empty()) {
		data->concatenated_path = StringName(join_names(data->path, "/"));
	}
	return data->concatenated_path;
}

StringName NodePath::get_concatenated_subnames() const {
	ERR_FAIL_NULL_V(data, StringName());
	MutexLock guard(data->cache_lock); // Held only to fill or reset a cache.
	if (data->concatenated_subpath.is_empty()) {
		data->concatenated_subpath = StringName(join_names(data->subpath, ":"));
	}
	return data->concatenated_subpath;
}

void NodePath::_update_hash_cache() const {
	const uint32_t h1 = get_concatenated_names().hash();
	const uint32_t h2 = get_concatenated_subnames().hash();
	uint32_t h = hash_one_uint64(((uint64_t)h1 << 32) | h2);
	if (!data->absolute) {
		h = ~h;
	}
	data->hash_cache.store(h, std::memory_order_relaxed);
	data->hash_cache_valid.store(true, std::memory_order_release);
}

uint32_t NodePath::hash() const {
	if (!data) {
		return 0;
	}
	if (!data->hash_cache_valid.load(std::memory_order_acquire)) {
		_update_hash_cache();
	}
	return data->hash_cache.load(std::memory_order_relaxed);
}

NodePath::operator String() const {
	if (!data) {
		return String();
	}
	String text;
	if (data->absolute) {
		text = "/";
	}
	text += String(get_concatenated_names());
	const StringName subnames = get_concatenated_subnames();
	if (!subnames.is_empty()) {
		text += ":";
		text += String(subnames);
	}
	return text;
}

bool NodePath::operator==(const NodePath &p_path) const {
	if (data == p_path.data) {
		return true;
	}
	if (!data || !p_path.data) {
		return false;
	}
	if (data->hash_cache_valid.load(std::memory_order_acquire) && p_path.data->hash_cache_valid.load(std::memory_order_acquire) &&
			data->hash_cache.load(std::memory_order_relaxed) != p_path.data->hash_cache.load(std::memory_order_relaxed)) {
		return false;
	}
	if (data->absolute != p_path.data->absolute || data->path.size() != p_path.data->path.size() || data->subpath.size() != p_path.data->subpath.size()) {
		return false;
	}
	for (int64_t i = 0; i < data->path.size(); i++) {
		if (data->path[i] != p_path.data->path[i]) {
			return false;
		}
	}
	for (int64_t i = 0; i < data->subpath.size(); i++) {
		if (data->subpath[i] != p_path.data->subpath[i]) {
			return false;
		}
	}
	return true;
}

NodePath NodePath::slice(int p_begin, int p_end) const {
	const int name_count = get_name_count();
	const int total = get_total_name_count();

	int begin = CLAMP(p_begin, -total, total);
	if (begin < 0) {
		begin += total;
	}
	int end = CLAMP(p_end, -total, total);
	if (end < 0) {
		end += total;
	}

	const Vector<StringName> names = slice_names(get_names(), begin, end);
	const Vector<StringName> subnames = slice_names(get_subnames(), MAX(begin - name_count, 0), MAX(end - name_count, 0));
	return NodePath(names, subnames, is_absolute() && begin == 0);
}

NodePath NodePath::rel_path_to(const NodePath &p_np) const {
	ERR_FAIL_COND_V(!is_absolute(), NodePath());
	ERR_FAIL_COND_V(!p_np.is_absolute(), NodePath());

	const Vector<StringName> src = get_names();
	const Vector<StringName> dst = p_np.get_names();

	int64_t common = 0;
	while (common < src.size() && common < dst.size() && src[common] == dst[common]) {
		common++;
	}

	Vector<StringName> relative;
	const StringName up("..");
	for (int64_t i = common; i < src.size(); i++) {
		relative.push_back(up);
	}
	for (int64_t i = common; i < dst.size(); i++) {
		relative.push_back(dst[i]);
	}
	if (relative.is_empty()) {
		relative.push_back(StringName("."));
	}
	return NodePath(relative, p_np.get_subnames(), false);
}

NodePath NodePath::get_as_property_path() const {
	if (!data || data->path.is_empty()) {
		return *this;
	}
	Vector<StringName> subnames;
	subnames.push_back(get_concatenated_names());
	subnames.append_array(data->subpath);
	return NodePath(Vector<StringName>(), subnames, false);
}

void NodePath::prepend_period() {
	if (!data || data->path.is_empty()) {
		return;
	}
	const StringName period(".");
	if (data->path[0] == period) {
		return;
	}
	data->path.insert(0, period);
	MutexLock guard(data->cache_lock); // Held only to fill or reset a cache.
	data->concatenated_path = StringName();
	data->hash_cache_valid.store(false, std::memory_order_release);
}

void NodePath::simplify() {
	if (!data) {
		return;
	}
	Vector<StringName> &names = data->path;
	if (names.size() >= 2) {
		const StringName period(".");
		const StringName up("..");
		// A walk over the names that drops each "." and cancels "x/..", stepping back after each
		// cancellation, keeps a stack: the names before the walk's position. Building it afresh,
		// popping at its top, keeps long paths linear where removing in place was quadratic.
		const int64_t count = names.size();
		Vector<StringName> kept;
		int64_t next = 0;
		// The walk stops as soon as a single name is left in all.
		while (next < count && kept.size() + (count - next) != 1) {
			const StringName &name = names[next++];
			if (name == period) {
				continue;
			}
			if (!kept.is_empty() && name == up && kept[kept.size() - 1] != period && kept[kept.size() - 1] != up) {
				kept.remove_at(kept.size() - 1);
				if (kept.is_empty() && next == count) {
					kept.push_back(period);
					break;
				}
				continue;
			}
			kept.push_back(name);
		}
		for (; next < count; next++) {
			kept.push_back(names[next]);
		}
		names = kept;
	}
	MutexLock guard(data->cache_lock); // Held only to fill or reset a cache.
	data->concatenated_path = StringName();
	data->hash_cache_valid.store(false, std::memory_order_release);
}

NodePath NodePath::simplified() const {
	// A record of its own, so that paths sharing this one's record keep their text.
	NodePath np(get_names(), get_subnames(), is_absolute());
	np.simplify();
	return np;
}
