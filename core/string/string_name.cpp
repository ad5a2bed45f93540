// StringName: the intern table, lookup-or-insert, release and the report at clean-up.
#include "core/string/string_name.h"

#include "core/core_globals.h"
#include "core/os/memory.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"
#include "core/templates/sort_array.h"

#include "core/os/mutex.h"
#include "core/templates/paged_allocator.h"


struct StringName::Table {
	static constexpr uint32_t TABLE_BITS = 16;
	static constexpr uint32_t TABLE_LEN = 1 << TABLE_BITS;
	static constexpr uint32_t TABLE_MASK = TABLE_LEN - 1;

	static inline _Data *table[TABLE_LEN] = {};
	// Plain, never taken recursively: nothing that may create a name (reports, printing) runs while it is held.
	static inline BinaryMutex mutex;
	static inline PagedAllocator<_Data> allocator{ 4096 };

	// Destroyed at exit before the pool (it is defined after it): names of other files destroyed
	// later, when clean-up never ran, must then leave the table and the pool alone.
	struct ExitGuard {
		ExitGuard() {}
		~ExitGuard() { configured = false; }
	};
	static inline ExitGuard exit_guard;
};

bool StringName::_try_ref(_Data *p_data) {
	uint32_t count = p_data->refcount.load(std::memory_order_acquire);
	while (true) {
		// A dying entry (0) is never revived; a saturated count is refused rather than wrapped.
		if (count == 0 || count == UINT32_MAX) {
			return false;
		}
		if (p_data->refcount.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) {
			return true;
		}
	}
}

template <typename T>
void StringName::_intern(const T &p_text, uint32_t p_hash, bool p_static) {
	const uint32_t idx = p_hash & Table::TABLE_MASK;
	MutexLock lock(Table::mutex);

	for (_Data *d = Table::table[idx]; d; d = d->next) {
		// The full hash rejects most chain neighbours before any text is compared.
		if (d->hash != p_hash || d->name != p_text) {
			continue;
		}
		if (_try_ref(d)) {
			if (p_static) {
				d->static_count.increment();
			}
			if (debug_stringname) {
				d->debug_references++;
			}
			_data = d;
			return;
		}
		// Its last holder is releasing it right now: a fresh entry goes in front of it, and the
		// releaser unlinks the old one once it gets the lock.
		break;
	}

	_Data *d = Table::allocator.alloc();
	if (unlikely(d == nullptr)) {
		return; // Reported by the pool; the name stays empty.
	}
	d->name = p_text;
	d->refcount.store(1, std::memory_order_relaxed);
	d->static_count.set(p_static ? 1 : 0);
	d->hash = p_hash;
	d->next = Table::table[idx];
	d->prev = nullptr;
	if (debug_stringname) {
		// Kept until clean-up for the ranking, and not counted as unclaimed there.
		d->refcount.fetch_add(1, std::memory_order_relaxed);
		d->static_count.increment();
	}
	if (Table::table[idx]) {
		Table::table[idx]->prev = d;
	}
	Table::table[idx] = d;
	_data = d;
}

StringName::StringName(const char *p_name, bool p_static) {
	ERR_FAIL_COND(!configured);
	if (!p_name || p_name[0] == 0) {
		return;
	}
	_intern(p_name, String::hash(p_name), p_static);
}

StringName::StringName(const String &p_name, bool p_static) {
	ERR_FAIL_COND(!configured);
	if (p_name.is_empty()) {
		return;
	}
	_intern(p_name, p_name.hash(), p_static);
}

StringName::StringName(const StringName &p_name) {
	ERR_FAIL_COND(!configured);
	if (p_name._data && _try_ref(p_name._data)) {
		_data = p_name._data;
	}
}

void StringName::operator=(const StringName &p_name) {
	if (this == &p_name) {
		return;
	}
	if (_data) {
		unref();
	}
	// Outside the table's life the old pointer may be stale: drop it rather than keep it.
	_data = nullptr;
	ERR_FAIL_COND(!configured);
	if (p_name._data && _try_ref(p_name._data)) {
		_data = p_name._data;
	}
}

void StringName::unref() {
	ERR_FAIL_COND(!configured);

	if (_data && _data->refcount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
		String static_leak; // Reported after unlocking: a report may itself make names.
		{
			MutexLock lock(Table::mutex);
			if (CoreGlobals::leak_reporting_enabled && _data->static_count.get() > 0) {
				static_leak = _data->name;
			}
			if (_data->prev) {
				_data->prev->next = _data->next;
			} else {
				Table::table[_data->hash & Table::TABLE_MASK] = _data->next;
			}
			if (_data->next) {
				_data->next->prev = _data->prev;
			}
			Table::allocator.free(_data);
		}
		if (!static_leak.is_empty()) {
			ERR_PRINT("BUG: Unreferenced static string to 0: " + static_leak);
		}
	}
	_data = nullptr;
}

uint32_t StringName::get_empty_hash() {
	static const uint32_t empty_hash = String().hash();
	return empty_hash;
}

const char32_t &StringName::operator[](int p_index) const {
	if (likely(_data)) {
		return _data->name[p_index];
	}
	CRASH_BAD_INDEX(p_index, 0);
	static constexpr char32_t unreachable = 0;
	return unreachable;
}

bool StringName::operator==(const String &p_name) const {
	return _data ? _data->name == p_name : p_name.is_empty();
}

bool StringName::operator==(const char *p_name) const {
	return _data ? _data->name == p_name : (!p_name || p_name[0] == 0);
}

bool operator==(const String &p_name, const StringName &p_string_name) {
	return p_string_name == p_name;
}

bool operator!=(const String &p_name, const StringName &p_string_name) {
	return !(p_string_name == p_name);
}

bool operator==(const char *p_name, const StringName &p_string_name) {
	return p_string_name == p_name;
}

bool operator!=(const char *p_name, const StringName &p_string_name) {
	return !(p_string_name == p_name);
}

bool StringName::AlphCompare::operator()(const StringName &p_a, const StringName &p_b) const {
	const char32_t *l = p_a._data ? p_a._data->name.get_data() : U"";
	const char32_t *r = p_b._data ? p_b._data->name.get_data() : U"";
	while (*l && *l == *r) {
		l++;
		r++;
	}
	return (uint32_t)*l < (uint32_t)*r;
}

void StringName::setup() {
	ERR_FAIL_COND(configured);
	for (uint32_t i = 0; i < Table::TABLE_LEN; i++) {
		Table::table[i] = nullptr;
	}
	configured = true;
}

namespace {

struct NameRank {
	String name;
	uint32_t references = 0;
};

struct MoreReferenced {
	bool operator()(const NameRank &p_a, const NameRank &p_b) const { return p_a.references > p_b.references; }
};

// The share of p_count in p_total as a percentage, in single precision; 0 when there is nothing.
float share_percent(int p_count, int p_total) {
	return p_total > 0 ? (float)p_count / (float)p_total * 100.0f : 0.0f;
}

} // namespace

void StringName::cleanup() {
	// Everything is printed after the lock is released: printing may reach handlers that make names.
	Vector<NameRank> ranking;
	Vector<String> orphan_lines;
	int unclaimed = 0;
	{
		MutexLock lock(Table::mutex);

		if (debug_stringname) {
			for (uint32_t i = 0; i < Table::TABLE_LEN; i++) {
				for (_Data *d = Table::table[i]; d; d = d->next) {
					ranking.push_back(NameRank{ d->name, d->debug_references });
				}
			}
		}

		const bool verbose = OS::get_singleton() && OS::get_singleton()->is_stdout_verbose();
		for (uint32_t i = 0; i < Table::TABLE_LEN; i++) {
			while (Table::table[i]) {
				_Data *d = Table::table[i];
				const uint32_t statics = d->static_count.get();
				const uint32_t total = d->refcount.load(std::memory_order_acquire);
				if (statics != total) {
					unclaimed++;
					if (verbose) {
						orphan_lines.push_back(vformat("Orphan StringName: %s (static: %d, total: %d)", d->name, statics, total));
					}
				}
				Table::table[i] = d->next;
				Table::allocator.free(d);
			}
		}
		configured = false;
	}

	if (debug_stringname) {
		print_line("\nStringName reference ranking (from most to least referenced):\n");
		if (ranking.size() > 1) {
			SortArray<NameRank, MoreReferenced> sorter;
			sorter.sort(ranking.ptrw(), ranking.size());
		}
		int never = 0;
		int rarely = 0;
		for (int64_t i = 0; i < ranking.size(); i++) {
			const uint32_t refs = ranking[i].references;
			print_line(itos(i + 1) + ": " + ranking[i].name + " - " + uitos(refs));
			if (refs == 0) {
				never++;
			} else if (refs <= 4) {
				rarely++;
			}
		}
		const int total = (int)ranking.size();
		print_line(vformat("\nOut of %d StringNames, %d StringNames were never referenced during this run (0 times) (%.2f%%).", total, never, share_percent(never, total)));
		print_line(vformat("Out of %d StringNames, %d StringNames were rarely referenced during this run (1-4 times) (%.2f%%).", total, rarely, share_percent(rarely, total)));
	}

	for (const String &line : orphan_lines) {
		print_line(line);
	}
	if (unclaimed > 0 && is_print_verbose_enabled()) {
		print_line(vformat("StringName: %d unclaimed string names at exit.", unclaimed));
	}
}
