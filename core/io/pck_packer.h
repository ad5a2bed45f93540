// PCKPacker: writes "QNPC" packs (format 3) from files, optionally encrypting them or the directory.
//
//     Ref<PCKPacker> packer;
//     packer.instantiate();
//     packer->pck_start("user://patch.pck");
//     packer->add_file("res://icon.png", "user://new_icon.png");
//     packer->add_file_removal("res://old.txt");
//     packer->flush(); // writes the directory; a packer released before this still flushes
#pragma once

#include "core/io/file_access.h"
#include "core/object/ref_counted.h"

class PCKPacker : public RefCounted {
	QNCLASS(PCKPacker, RefCounted);

	struct Entry {
		String path;
		String src_path;
		uint64_t ofs = 0;
		uint64_t size = 0;
		bool encrypted = false;
		bool removal = false;
		Vector<uint8_t> md5;
	};

	Ref<FileAccess> file;
	int32_t alignment = 0;
	Vector<uint8_t> key;
	bool directory_encrypted = false;
	uint64_t file_base = 0;
	uint64_t file_base_position = 0;
	uint64_t directory_offset_position = 0;
	Vector<Entry> entries;

	void _pad(const Ref<FileAccess> &p_file, int32_t p_alignment);

protected:
	static void _bind_methods();

public:
	// Starts a pack at the path; the key is 64 hexadecimal digits (zeros by default).
	Error pck_start(const String &p_pck_path, int32_t p_alignment = 32, const String &p_key = "0000000000000000000000000000000000000000000000000000000000000000", bool p_encrypt_directory = false);
	// Copies a file into the pack under the target path ("res://" optional).
	Error add_file(const String &p_target_path, const String &p_source_path, bool p_encrypt = false);
	// Records that the target path is to be removed from earlier packs.
	Error add_file_removal(const String &p_target_path);
	// Writes the directory and closes the pack.
	Error flush(bool p_verbose = false);

	PCKPacker() {}
	~PCKPacker() override;
};
