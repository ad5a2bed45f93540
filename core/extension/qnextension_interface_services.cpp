// Interface functions for a few engine services: XML read from a library's memory, byte blocks of
// files, native tasks on the worker thread pool and the pixel buffers of images.
#include "core/extension/qnextension_interface_functions.h"

#include "core/extension/qnextension.h"
#include "core/io/file_access.h"
#include "core/io/image.h"
#include "core/io/xml_parser.h"
#include "core/object/worker_thread_pool.h"

namespace {

// The parser reads the library's bytes in place; the library keeps them alive while it reads.
QNExtensionInt qnextension_xml_parser_open_buffer(QNExtensionObjectPtr p_instance, const uint8_t *p_buffer, size_t p_size) {
	return (QNExtensionInt)reinterpret_cast<XMLParser *>(p_instance)->_open_buffer(p_buffer, p_size);
}

void qnextension_file_access_store_buffer(QNExtensionObjectPtr p_instance, const uint8_t *p_src, uint64_t p_length) {
	reinterpret_cast<FileAccess *>(p_instance)->store_buffer(p_src, p_length);
}

uint64_t qnextension_file_access_get_buffer(QNExtensionConstObjectPtr p_instance, uint8_t *p_dst, uint64_t p_length) {
	return reinterpret_cast<const FileAccess *>(p_instance)->get_buffer(p_dst, p_length);
}

int64_t qnextension_worker_thread_pool_add_native_group_task(QNExtensionObjectPtr p_instance, void (*p_func)(void *, uint32_t), void *p_userdata, int32_t p_elements, int32_t p_tasks, QNExtensionBool p_high_priority, QNExtensionConstStringPtr p_description) {
	return reinterpret_cast<WorkerThreadPool *>(p_instance)->add_native_group_task(p_func, p_userdata, p_elements, p_tasks, p_high_priority, *reinterpret_cast<const String *>(p_description));
}

int64_t qnextension_worker_thread_pool_add_native_task(QNExtensionObjectPtr p_instance, void (*p_func)(void *), void *p_userdata, QNExtensionBool p_high_priority, QNExtensionConstStringPtr p_description) {
	return reinterpret_cast<WorkerThreadPool *>(p_instance)->add_native_task(p_func, p_userdata, p_high_priority, *reinterpret_cast<const String *>(p_description));
}

uint8_t *qnextension_image_ptrw(QNExtensionObjectPtr p_instance) {
	return reinterpret_cast<Image *>(p_instance)->ptrw();
}

const uint8_t *qnextension_image_ptr(QNExtensionObjectPtr p_instance) {
	return reinterpret_cast<Image *>(p_instance)->ptr();
}

} // namespace

void qnextension_setup_file_and_pool_interface() {
	REGISTER_INTERFACE_FUNC(xml_parser_open_buffer);
	REGISTER_INTERFACE_FUNC(file_access_store_buffer);
	REGISTER_INTERFACE_FUNC(file_access_get_buffer);
	REGISTER_INTERFACE_FUNC(worker_thread_pool_add_native_group_task);
	REGISTER_INTERFACE_FUNC(worker_thread_pool_add_native_task);
}

void qnextension_setup_image_interface() {
	REGISTER_INTERFACE_FUNC(image_ptrw);
	REGISTER_INTERFACE_FUNC(image_ptr);
}
