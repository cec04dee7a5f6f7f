/** Checks of the sign-in and sign-up bodies, made before anything is sent. */
import { z } from "zod";

/** Somewhere in the text: non-spaces, "@", non-spaces, ".", non-spaces. */
const EMAIL_LIKE = /\S+@\S+\.\S+/;
/** Letter-or-digit groups joined by single "_", ".", " " or "-". */
const USER_NAME = /^[A-Za-z0-9]+(?:[_. -][A-Za-z0-9]+)*$/;

/** One rule at a time, in this order, so the user fixes one thing after the other. */
export const passwordSchema = z
  .string()
  .min(6, { error: "ERR_PASSWORD_MIN", abort: true })
  .regex(/[!@#$%^&*]/, { error: "ERR_PASSWORD_SPECIAL_CHAR", abort: true })
  .regex(/\d/, { error: "ERR_PASSWORD_NUMBER", abort: true });

export const credentialsSchema = z.object({
  username: z
    .string()
    .min(1, { abort: true })
    .refine((text) => EMAIL_LIKE.test(text) || USER_NAME.test(text), "ERR_USERNAME_INVALID_FORMAT"),
  password: passwordSchema,
});

export type Credentials = z.input<typeof credentialsSchema>;

export const signupSchema = z.object({
  fullname: z.string().min(1),
  email: z.email().transform((email) => email.toLowerCase()),
  password: passwordSchema,
  newsletterOptin: z.boolean().optional(),
});

export type SignupData = z.input<typeof signupSchema>;

export const PERMISSION_FLAGS = [
  "GUEST",
  "EMPLOYEE",
  "ADMINISTRATOR",
  "FULL_ADMIN",
  "CLIENT",
  "USER",
] as const;

/** The answer of POST "/auth"; the user and account may carry more than is checked here. */
export const signInAnswerSchema = z.object({
  user: z.looseObject({
    uuid: z.string(),
    username: z.string(),
    email: z.string().nullish(),
    profileUrl: z.string().nullish(),
    fullname: z.string().nullish(),
    permissionFlags: z.enum(PERMISSION_FLAGS),
    preferences: z.record(z.string(), z.unknown()).nullish(),
    verified: z.boolean(),
  }),
  account: z.looseObject({
    preferences: z.unknown(),
    isBetaAccount: z.boolean().optional(),
  }),
  accessToken: z.string().min(1),
  refreshToken: z.string().min(1),
});

export type SignInAnswer = z.output<typeof signInAnswerSchema>;
