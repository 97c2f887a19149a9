#pragma once

class Prompter;
class Session;

// The login password asked before something that cannot be taken back (a customer deleted
// with its lines, every resident number's back part erased). Cancelling never goes on; a
// wrong password says so, an empty one says nothing.
namespace PasswordConfirm {

bool confirmed(Prompter &prompter, const Session &session);

} // namespace PasswordConfirm
