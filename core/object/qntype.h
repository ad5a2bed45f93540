// QNType: the descriptor of one class, naming it and its chain of ancestors.
#pragma once

#include "core/string/string_name.h"
#include "core/templates/vector.h"

// One descriptor exists per class; native classes' descriptors live until the class database's
// clean-up frees them (ClassDB::qntype_autorelease_pool). Objects cache a pointer to theirs so
// that class-name queries and "is a" tests never look anything up by name.
class QNType {
	const QNType *parent_type = nullptr;
	StringName name;
	// The class name followed by the parent's chain: own name first, "Object" last.
	Vector<StringName> name_chain;

public:
	QNType(const QNType *p_parent, StringName p_name) :
			parent_type(p_parent), name(std::move(p_name)) {
		name_chain.push_back(name);
		if (p_parent) {
			for (const StringName &ancestor : p_parent->name_chain) {
				name_chain.push_back(ancestor);
			}
		}
	}

	const QNType *get_parent_type() const { return parent_type; }
	const StringName &get_name() const { return name; }
	const Vector<StringName> &get_name_chain() const { return name_chain; }

	QN_NON_COPYABLE(QNType)
};
