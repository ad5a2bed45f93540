// ObjectQNExtension: the extension class's own type descriptor.
#include "core/object/object_qnextension.h"

#include "core/object/class_db.h"
#include "core/object/qntype.h"

void ObjectQNExtension::create_qntype() {
	ERR_FAIL_COND(qntype);
	qntype = memnew(QNType(ClassDB::get_qntype(parent_class_name), class_name));
}

void ObjectQNExtension::destroy_qntype() {
	ERR_FAIL_COND(!qntype);
	memdelete(qntype);
	qntype = nullptr;
}

ObjectQNExtension::~ObjectQNExtension() {
	if (qntype) {
		memdelete(qntype);
	}
}
