/** `UserObj`: a member of the workspace, or a reference to one inside another record. */
import type { User } from "../schemas/user";
import { TrackedRecord } from "../tracked-record";

export type UserRecord = Partial<User> & { uuid: string };

export interface UserObj extends UserRecord {}

export class UserObj extends TrackedRecord<UserRecord> {
  /** A member to be invited: a guest, not verified, with empty names and e-mail. */
  static empty(): UserObj {
    return new UserObj({
      uuid: "",
      username: "",
      fullname: "",
      email: "",
      permissionFlags: "GUEST",
      verified: false,
    });
  }
}
