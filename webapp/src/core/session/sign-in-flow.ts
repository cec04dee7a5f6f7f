/**
 * What the sign-in screen does with a submission: sign in and go where the user
 * was heading, send an unverified account to the verification screen, or hand
 * back the failure for the form's error box.
 */
import { reportError } from "../errors/error-report";
import { textField } from "../errors/error-fields";
import { navigate } from "../router/navigation";
import { takeRedirect } from "./redirect-after-login";
import { signIn } from "./session";

/** The failure to show, or null when the user has been sent on. */
export async function submitSignIn(username: string, password: string): Promise<unknown> {
  try {
    await signIn(username, password);
    navigate(takeRedirect() ?? "/");
    return null;
  } catch (error) {
    if (textField(error, "type") === "FORBIDDEN") {
      navigate(`/verify-email?email=${encodeURIComponent(username)}`);
      return null;
    }
    reportError(error, "Signin.handleSubmit", { username });
    return error;
  }
}
