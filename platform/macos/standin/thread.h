// Stand-in for the host's thread quality-of-service classes and its thread-naming call.
#pragma once

#include <pthread.h>

#include <cstring>

namespace standin {

// The host's quality-of-service classes; their values are the host's own.
enum qos_class_t : unsigned int {
	QOS_CLASS_USER_INTERACTIVE = 0x21,
	QOS_CLASS_USER_INITIATED = 0x19,
	QOS_CLASS_DEFAULT = 0x15,
	QOS_CLASS_UTILITY = 0x11,
	QOS_CLASS_BACKGROUND = 0x09,
	QOS_CLASS_UNSPECIFIED = 0x00,
};

// Callers expect 0 on success after asking threads created with these attributes to run in the
// class, at the given relative priority. This host has no such classes: the request is accepted
// and changes nothing.
inline int pthread_attr_set_qos_class_np(pthread_attr_t *p_attr, qos_class_t p_class, int p_relative_priority) {
	(void)p_attr;
	(void)p_class;
	(void)p_relative_priority;
	return 0;
}

// Callers expect the calling thread to be named, 0 on success and non-zero when the host refuses
// the name. This host takes names of at most 15 bytes, so a longer one is cut there, at a byte
// boundary (a cut UTF-8 sequence only shows in tools that list threads).
inline int pthread_setname_np(const char *p_name) {
	char name[16];
	strncpy(name, p_name, sizeof(name) - 1);
	name[sizeof(name) - 1] = '\0';
	return ::pthread_setname_np(pthread_self(), name);
}

} // namespace standin
