// The host-attribute queries of accessors that serve bytes from somewhere other than one host file
// (memory, packs, archives, wrapped files), written once.
#pragma once

// No host file of their own: no times, no size, no permissions or flags; setters are refused.
#define FILE_ACCESS_NO_HOST_ATTRIBUTES                                                                     \
	uint64_t _get_modified_time(const String &) override { return 0; }                                    \
	uint64_t _get_access_time(const String &) override { return 0; }                                      \
	int64_t _get_size(const String &) override { return -1; }                                            \
	BitField<UnixPermissionFlags> _get_unix_permissions(const String &) override { return 0; }            \
	Error _set_unix_permissions(const String &, BitField<UnixPermissionFlags>) override { return FAILED; } \
	bool _get_hidden_attribute(const String &) override { return false; }                                 \
	Error _set_hidden_attribute(const String &, bool) override { return FAILED; }                         \
	bool _get_read_only_attribute(const String &) override { return false; }                              \
	Error _set_read_only_attribute(const String &, bool) override { return FAILED; }

// Wrapping an inner file: while `m_open` holds, every query goes to the static per-path query of the
// given path; while closed, the answers are those of FILE_ACCESS_NO_HOST_ATTRIBUTES.
#define FILE_ACCESS_ATTRIBUTES_THROUGH_PATH(m_open)                                                                                                              \
	uint64_t _get_modified_time(const String &p_file) override { return (m_open) ? FileAccess::get_modified_time(p_file) : 0; }                                  \
	uint64_t _get_access_time(const String &p_file) override { return (m_open) ? FileAccess::get_access_time(p_file) : 0; }                                      \
	int64_t _get_size(const String &p_file) override { return (m_open) ? FileAccess::get_size(p_file) : -1; }                                                    \
	BitField<UnixPermissionFlags> _get_unix_permissions(const String &p_file) override {                                                                        \
		return (m_open) ? FileAccess::get_unix_permissions(p_file) : BitField<UnixPermissionFlags>(0);                                                           \
	}                                                                                                                                                            \
	Error _set_unix_permissions(const String &p_file, BitField<UnixPermissionFlags> p_permissions) override {                                                   \
		return (m_open) ? FileAccess::set_unix_permissions(p_file, p_permissions) : FAILED;                                                                      \
	}                                                                                                                                                            \
	bool _get_hidden_attribute(const String &p_file) override { return (m_open) ? FileAccess::get_hidden_attribute(p_file) : false; }                           \
	Error _set_hidden_attribute(const String &p_file, bool p_hidden) override { return (m_open) ? FileAccess::set_hidden_attribute(p_file, p_hidden) : FAILED; } \
	bool _get_read_only_attribute(const String &p_file) override { return (m_open) ? FileAccess::get_read_only_attribute(p_file) : false; }                     \
	Error _set_read_only_attribute(const String &p_file, bool p_ro) override { return (m_open) ? FileAccess::set_read_only_attribute(p_file, p_ro) : FAILED; }
