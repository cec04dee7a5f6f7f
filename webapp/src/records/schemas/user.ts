/** `User`: a member of the workspace, and the rules of the texts a user types. */
import { z } from "zod";
import { PERMISSION_FLAGS } from "../../core/api/auth-schemas";
import { id, receivedDate } from "./common";

// The rules of sign-in and sign-up are the user's rules; they live with the service client.
export { PERMISSION_FLAGS, passwordSchema } from "../../core/api/auth-schemas";

/** Public web-mail domain whose addresses ignore dots in the local part (a build setting). */
export const DOTLESS_MAIL_DOMAIN: string =
  (import.meta.env["VITE_DOTLESS_MAIL_DOMAIN"] as string | undefined)?.trim() || "gmail.com";

/** Lower-cased; at the dotless domain, the local part without its dots. */
export function normaliseEmail(email: string, dotlessDomain = DOTLESS_MAIL_DOMAIN): string {
  const lower = email.trim().toLowerCase();
  const at = lower.lastIndexOf("@");
  if (at < 0 || lower.slice(at + 1) !== dotlessDomain.toLowerCase()) return lower;
  return `${lower.slice(0, at).replace(/\./g, "")}${lower.slice(at)}`;
}

export const emailSchema = z
  .email({ error: "ERR_INVALID_EMAIL" })
  .transform((email) => normaliseEmail(email));

/** One rule at a time, so that the user fixes one thing after the other. */
export const usernameSchema = z
  .string()
  .trim()
  .min(3, { error: "ERR_USERNAME_LENGTH", abort: true })
  .max(28, { error: "ERR_USERNAME_LENGTH", abort: true })
  .regex(/^[A-Za-z0-9_-]+$/, { error: "ERR_USERNAME_INVALID_CHARS", abort: true })
  .regex(/^\D/, { error: "ERR_USERNAME_START_WITH_NUMBER" });

export const userSchema = z.object({
  id: id.optional(),
  accountId: id.optional(),
  uuid: z.string(),
  username: usernameSchema,
  fullname: z.string().min(1).nullable(),
  email: emailSchema.nullable(),
  profileUrl: z.string().nullish(),
  picture: z.string().nullish(),
  permissionFlags: z.enum(PERMISSION_FLAGS),
  preferences: z.record(z.string(), z.unknown()).nullish(),
  verified: z.boolean(),
  createdAt: receivedDate.optional(),
  updatedAt: receivedDate.optional(),
  deletedAt: receivedDate.nullish(),
});

export type User = z.input<typeof userSchema>;

/** How a user appears inside another record (a time log's author, a lead technician). */
export const userReferenceSchema = z.looseObject({
  uuid: z.string(),
  fullname: z.string().nullish(),
  profileUrl: z.string().nullish(),
});
