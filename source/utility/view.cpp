/*
 * Reports a failed precondition by throwing precondition_failure with the given message.
 */
#include "utility/view.hpp"

namespace utility {

// The subset walk's internal assertions arrive here with an empty message.
void fail_precondition(const char* what) { throw precondition_failure(what); }

}  // namespace utility
