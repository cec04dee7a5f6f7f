/**
 * The public account calls of the sign-up, verification and lost-password
 * screens. Each reports its failures under the screen's operation name and passes
 * them on, for the screen's stacked error box.
 */
import { getSDK } from "../api/client";
import { api } from "../api/request";
import type { SignupData } from "../api/auth-schemas";
import { reportError } from "../errors/error-report";
import { ERROR_PRESETS, runWithErrorHandling } from "../errors/run-with-error-handling";

export interface VerifiedUser {
  email?: string | null;
  [field: string]: unknown;
}

interface VerificationAnswer {
  type: "VERIFICATION" | "PASSWORD_RESET";
  user?: VerifiedUser;
  needsPassword?: boolean;
  passwordResetToken?: string | null;
}

/** What the screen does after a code was accepted. */
export type VerificationOutcome =
  { next: "signin" } | { next: "new-password"; user: VerifiedUser | undefined; code: string };

export async function signUp(data: SignupData): Promise<void> {
  await (await getSDK()).auth.signup(data);
}

/** A verification code's outcome, from the answer of GET "/users/verify/{token}". */
export function verificationOutcome(answer: VerificationAnswer, code: string): VerificationOutcome {
  if (answer.type === "PASSWORD_RESET") return { next: "new-password", user: answer.user, code };
  if (answer.needsPassword === true && answer.passwordResetToken) {
    return { next: "new-password", user: answer.user, code: answer.passwordResetToken };
  }
  return { next: "signin" };
}

export async function verifyCode(code: string): Promise<VerificationOutcome> {
  try {
    const { data } = await api.get<VerificationAnswer>(`/users/verify/${encodeURIComponent(code)}`);
    return verificationOutcome(data, code);
  } catch (error) {
    reportError(error, "VerifyEmail.onSubmit");
    throw error;
  }
}

export async function setNewPassword(code: string, password: string): Promise<void> {
  try {
    await api.put(`/users/reset-password/${encodeURIComponent(code)}`, { password });
  } catch (error) {
    reportError(error, "VerifyEmail.onSubmitNewPassword");
    throw error;
  }
}

/**
 * Asks for a reset e-mail. A failure other than a validation one has already been
 * shown as a notification by the runner, and the screen moves on all the same.
 */
export async function requestPasswordReset(username: string): Promise<void> {
  try {
    await runWithErrorHandling(
      () => api.post("/lost-password", { username }),
      ERROR_PRESETS.FORM_SUBMISSION,
    );
  } catch (error) {
    reportError(error, "LostPassword.onSubmit", { username });
    throw error;
  }
}
